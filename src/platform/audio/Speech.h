// A voice that reads sentences aloud. An engine either makes the sentence's samples, which the
// mixer plays on its voice slot (eSpeak NG on the desktop), or speaks it itself (the browser's
// speech synthesis). The game speaks in the language its texts come in: the mixer hands the
// engine that language's tag before it speaks or says whether it can.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/Clip.h"

namespace sv {

class SpeechEngine {
 public:
  virtual ~SpeechEngine() = default;
  // False when there is no voice to speak with (none at all, or none for the language it was
  // last given): the game then offers no speaker buttons.
  virtual bool available() const = 0;
  // The language its voice speaks, as a language tag ("en"): the game's texts are said in it.
  virtual std::string language() const = 0;
  // Speaks `tag`'s language from now on ("en", "es", "fr", "de", "pt-BR", "pl"): false, and not
  // available() until another language, when it has no voice for it. language() is `tag` after.
  virtual bool setLanguage(const std::string& tag) { return tag == language(); }
  // Fills `clip` with the sentence spoken; false when this engine speaks by itself instead.
  virtual bool synthesize(const std::string& /*text*/, Clip& /*clip*/) { return false; }
  // Speaks the sentence at `volume` (0..1), cutting off one still being spoken.
  virtual void speak(const std::string& /*text*/, float /*volume*/) {}
  virtual void stop() {}
};

// Headless runs and tests: keeps every sentence it was asked to say. It has a voice for every
// language, or only for `voices` when they are given (a device without one for some language).
class RecordingSpeech : public SpeechEngine {
 public:
  explicit RecordingSpeech(bool available = true, std::string language = "en", std::vector<std::string> voices = {})
      : m_available(available), m_language(std::move(language)), m_voices(std::move(voices)) {}
  bool available() const override { return m_available && hasVoice(m_language); }
  std::string language() const override { return m_language; }
  bool setLanguage(const std::string& tag) override {
    m_language = tag;
    return available();
  }
  void speak(const std::string& text, float /*volume*/) override { m_said.push_back(text); }
  const std::vector<std::string>& said() const { return m_said; }

 private:
  bool hasVoice(const std::string& tag) const {
    return m_voices.empty() || std::find(m_voices.begin(), m_voices.end(), tag) != m_voices.end();
  }

  bool m_available;
  std::string m_language;
  std::vector<std::string> m_voices;
  std::vector<std::string> m_said;
};

}  // namespace sv
