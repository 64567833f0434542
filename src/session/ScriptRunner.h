// Scripted play: runs the game without a window at a fixed 1/60 s frame, one command a line.
// The game's clock lives by those frames: a runner sets the runtime's clock (where --today did
// not already) to stand still but for the frames and `wait-days`, so that a script's lock-outs
// and days come out the same on every run.
//
//   wait S              run S seconds' worth of frames (S x 60)
//   frames N            run N frames
//   tap NAME            tap the centre of the topmost active element named NAME, run one frame
//   try-tap NAME        the same when something active is named NAME, else just run one frame
//                       (for long unattended scripts, whose screens a random turn may change)
//   tap-at X Y          tap at reference pixels (1920 x 1080, origin top left), run one frame
//   stick H V S         hold the joystick pushed by H, V (each -1..1, up is +V) for S seconds
//   stick H V hold      put a finger on the stick, pushed by H, V, and keep it there across the
//                       commands that follow (taps, waits, dumps) until `stick release`; a
//                       second `stick H V hold` moves the same finger
//   stick release       lift that finger, run one frame
//   drag X0 Y0 X1 Y1 S  drag a finger from one reference point to another over S seconds
//   wait-days N         move the game's clock on by N whole days (0..3660), run one frame
//   dump                print the state as one line of JSON
// '#' starts a comment; blank lines are skipped; a UTF-8 byte-order mark before the first line
// is skipped too. A line that cannot be run (an unknown command, a bad number, nothing named
// NAME, more than kLongestLine bytes) stops the script with an error naming the line; an error
// quotes at most 200 bytes of what it found.
#pragma once

#include <functional>
#include <istream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace sv {

class Joystick;

struct ScriptResult {
  bool ok = true;
  int line = 0;        // the failing line, 1-based; 0 when the script could not be read at all
  std::string error;   // what was wrong
};

class ScriptRunner {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;
  static constexpr std::size_t kLongestLine = 4096;
  static constexpr std::size_t kLargestScript = 64u << 20;

  // `print` receives each dump line.
  ScriptRunner(World& world, std::function<void(const std::string&)> print);
  ScriptResult run(std::istream& script);
  // Reads the file at `path` whole (a regular file of at most kLargestScript bytes: a folder,
  // a device or a pipe is refused) and runs it; nothing of it stays open while it runs.
  ScriptResult runFile(const std::string& path);
  // One command line; false with `error` set when it cannot be run.
  bool runLine(const std::string& line, std::string& error);
  void runFrames(long long count);
  // At most this many frames in all for the rest of the run: a command that would go past it
  // stops the script with an error instead (fuzzing keeps each input short this way).
  void limitFrames(long long total) { m_framesLeft = total < 0 ? 0 : total; }
  // Appends how long each frame's world.advance took, in milliseconds (nullptr: stop timing).
  void timeFramesInto(std::vector<double>* milliseconds) { m_frameTimes = milliseconds; }

 private:
  bool tapNamed(const std::string& name, bool required, std::string& error);
  // False with `error` set when `count` more frames would pass the limit.
  bool withinLimit(long long count, std::string& error) const;
  bool holdStick(float horizontal, float vertical, float seconds, std::string& error);
  bool runStick(std::istringstream& in, std::string& error);
  // Presses (or moves) the held stick finger; false when no stick is on screen.
  bool pushHeldStick(Vec2 push, std::string& error);
  void releaseHeldStick();
  // The on-screen point of the topmost joystick pushed by `push`, in screen pixels.
  Joystick* findStick(Vec2 push, Vec2& centre, Vec2& pushed) const;
  void drag(Vec2 from, Vec2 to, float seconds);

  World& m_world;
  std::function<void(const std::string&)> m_print;
  long long m_framesLeft = -1;  // no limit
  std::vector<double>* m_frameTimes = nullptr;
  bool m_stickHeld = false;  // the `stick ... hold` finger is down
  Vec2 m_stickAt{0.0f};      // where it is, screen pixels
};

}  // namespace sv
