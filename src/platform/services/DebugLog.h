// The game's debug log: one line per call on stderr, with a short prefix that tells the level
// apart ("[sumville] ", "[sumville warn] ", "[sumville error] "). Line breaks inside a message
// become spaces, so a key or file name can never split a line (each line is written with a
// single call, which also keeps lines whole when a forked child logs at the same time).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sv {

class Runtime;

class DebugLog {
 public:
  static void Log(std::string_view message);
  static void Warn(std::string_view message);
  static void Error(std::string_view message);

  // Test hook: while a Capture is alive, every line (with its prefix, without the newline)
  // logged while its Runtime (the one current when it was made) is current is also collected in
  // it. Captures may nest; each sees the lines logged during its own life. Lines still go to
  // stderr.
  class Capture {
   public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    // Valid while the capture lives; grows as lines are logged.
    const std::vector<std::string>& lines() const { return lines_; }
    // How many collected lines contain `fragment`.
    std::size_t count(std::string_view fragment) const;
    // Every collected line joined by newlines, for failure messages.
    std::string text() const;

   private:
    friend class DebugLog;
    friend class Runtime;
    Runtime* m_runtime;  // null once that runtime is gone
    std::vector<std::string> lines_;
  };

 private:
  static void Write(std::string_view prefix, std::string_view message);
};

}  // namespace sv
