// A voice that reads sentences aloud. An engine either makes the sentence's samples, which the
// mixer plays on its voice slot (eSpeak NG on the desktop), or speaks it itself (the browser's
// speech synthesis).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/audio/Clip.h"

namespace sv {

class SpeechEngine {
 public:
  virtual ~SpeechEngine() = default;
  // False when there is no voice to speak with: the game then offers no speaker buttons.
  virtual bool available() const = 0;
  // The language its voice speaks, as a language tag ("en"): the game's texts are said in it.
  virtual std::string language() const = 0;
  // Fills `clip` with the sentence spoken; false when this engine speaks by itself instead.
  virtual bool synthesize(const std::string& /*text*/, Clip& /*clip*/) { return false; }
  // Speaks the sentence at `volume` (0..1), cutting off one still being spoken.
  virtual void speak(const std::string& /*text*/, float /*volume*/) {}
  virtual void stop() {}
};

// Headless runs and tests: keeps every sentence it was asked to say.
class RecordingSpeech : public SpeechEngine {
 public:
  explicit RecordingSpeech(bool available = true, std::string language = "en")
      : m_available(available), m_language(std::move(language)) {}
  bool available() const override { return m_available; }
  std::string language() const override { return m_language; }
  void speak(const std::string& text, float /*volume*/) override { m_said.push_back(text); }
  const std::vector<std::string>& said() const { return m_said; }

 private:
  bool m_available;
  std::string m_language;
  std::vector<std::string> m_said;
};

}  // namespace sv
