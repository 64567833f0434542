#include "platform/audio/Audio.h"

#include <algorithm>
#include <utility>

#include "platform/services/DebugLog.h"
#include "platform/text/Translations.h"

namespace sv {
namespace {

constexpr float kDuckedMusic = 0.33f;
constexpr size_t kKeptSpokenTexts = 16;

}  // namespace

const Clip* SoundBank::find(std::string_view name) const {
  for (const Clip& clip : clips)
    if (clip.name == name) return &clip;
  return nullptr;
}

const SoundBank::Haptic* SoundBank::hapticFor(std::string_view name) const {
  for (const Haptic& haptic : haptics)
    if (haptic.sound == name) return &haptic;
  return nullptr;
}

Audio::Audio(World& world) : WorldService(world) {
  useOutput(nullptr);
  useSpeech(nullptr);
}

Audio::~Audio() = default;

void Audio::useSounds(std::shared_ptr<const SoundBank> bank) {
  // Effects and music play clips owned by the old bank, so they stop before it is let go. The
  // voice slot plays m_spoken, which the mixer owns, and may go on.
  for (int slot = 0; slot < AudioOutput::kSlots; ++slot)
    if (slot != AudioOutput::kVoiceSlot) m_output->stop(slot);
  m_bank = std::move(bank);
  const std::string music = m_music;
  m_music.clear();
  playMusic(music);
}

void Audio::soundsAdded() {
  // A copy, because playMusic assigns m_music and then reads its argument again.
  const std::string music = m_music;
  playMusic(music);  // the same name again keeps a loop that plays already
}

void Audio::useOutput(std::unique_ptr<AudioOutput> output) {
  if (m_output)
    for (int slot = 0; slot < AudioOutput::kSlots; ++slot) m_output->stop(slot);
  m_recording = nullptr;
  if (!output) {
    auto recording = std::make_unique<RecordingOutput>();
    m_recording = recording.get();
    output = std::move(recording);
  }
  m_output = std::move(output);
  const std::string music = m_music;
  m_music.clear();
  playMusic(music);
}

void Audio::useSpeech(std::unique_ptr<SpeechEngine> speech) {
  if (m_speech) m_speech->stop();
  m_recordingSpeech = nullptr;
  if (!speech) {
    // In the texts' language, like an engine OpenVoice opens: one in English would read
    // another language's sentences as English when the language was chosen before the sound.
    auto recording = std::make_unique<RecordingSpeech>(true, CurrentLanguage());
    m_recordingSpeech = recording.get();
    speech = std::move(recording);
  }
  m_speech = std::move(speech);
  // An engine keeps the language it comes with (OpenVoice opens it in the texts' language) until
  // the texts change language.
  m_speechLanguage = CurrentLanguage();
}

void Audio::followTextsLanguage() const {
  std::string language = CurrentLanguage();
  if (language == m_speechLanguage) return;
  m_speechLanguage = std::move(language);
  if (!m_speech->setLanguage(m_speechLanguage))
    DebugLog::Log("no voice for the language \"" + m_speechLanguage + "\"; the speaker buttons are hidden");
}

float Audio::gainOf(Bus bus) const { return m_enabled[Index(bus)] ? m_master * m_volume[Index(bus)] : 0.0f; }

void Audio::play(std::string_view name) {
  const Clip* clip = m_bank ? m_bank->find(name) : nullptr;
  if (!clip) {
    if (std::find(m_warned.begin(), m_warned.end(), name) == m_warned.end()) {
      m_warned.emplace_back(name);
      DebugLog::Warn("no sound is named \"" + std::string(name) + "\"; nothing played");
    }
    return;
  }
  // Checked after the lookup, so an unknown name is reported even with effects off.
  if (!m_enabled[Index(Bus::Effects)]) return;
  // A free voice, or the one that started longest ago.
  int chosen = 0;
  // The first free slot wins. With all busy and start times 5, 3, 9 and later, slot 1 is cut;
  // equal times keep the lower slot.
  for (int slot = 0; slot < AudioOutput::kEffectSlots; ++slot) {
    if (!m_output->busy(slot)) {
      chosen = slot;
      break;
    }
    if (m_startedAt[slot] < m_startedAt[chosen]) chosen = slot;
  }
  m_startedAt[chosen] = world().unscaledTime();
  startOn(chosen, *clip, gainOf(Bus::Effects));
  if (const SoundBank::Haptic* haptic = m_bank->hapticFor(name)) m_output->vibrate(haptic->pattern);
}

void Audio::playMusic(std::string_view name) {
  if (name == m_music && (name.empty() || m_output->busy(AudioOutput::kMusicSlot))) return;
  // Stored before the lookup, so a name without a clip yet is remembered for soundsAdded.
  m_music = std::string(name);
  m_output->stop(AudioOutput::kMusicSlot);
  if (name.empty()) return;
  const Clip* clip = m_bank ? m_bank->find(name) : nullptr;
  if (!clip) return;  // the bank may come later (useSounds starts it then)
  m_slotPeak[AudioOutput::kMusicSlot] = clip->peak;
  m_output->start(AudioOutput::kMusicSlot, *clip, musicGain(), true);
  applyMusicGain();
  // Music asked for while time stands still starts paused, and onInputStage releases it later.
  m_output->setPaused(AudioOutput::kMusicSlot, m_stillTime);
}

void Audio::setMusicDucked(bool ducked) {
  m_ducked = ducked;
  applyMusicGain();
}

float Audio::musicGain() const { return gainOf(Bus::Music) * (m_ducked ? kDuckedMusic : 1.0f); }

void Audio::applyMusicGain() {
  const float gain = musicGain();
  m_slotGain[AudioOutput::kMusicSlot] = gain;
  m_output->setGain(AudioOutput::kMusicSlot, gain);
  keepHeadroom();
}

void Audio::startOn(int slot, const Clip& clip, float gain) {
  m_slotPeak[slot] = clip.peak;
  m_slotGain[slot] = gain;
  m_output->start(slot, clip, gain, false);
  keepHeadroom();
}

// Scales all voices but the music by one factor, keeping their balance. Music at peak 0.8 and gain
// 0.45 takes 0.36, leaving 0.62; two effects summing to 1.55 are then multiplied by 0.4. The
// lowered gains are stored and not raised again when another voice ends.
void Audio::keepHeadroom() {
  constexpr float kFullScale = 0.98f;
  const int music = AudioOutput::kMusicSlot;
  const float musicPart = m_output->busy(music) ? m_slotPeak[music] * m_slotGain[music] : 0.0f;
  float others = 0.0f;
  for (int slot = 0; slot < AudioOutput::kSlots; ++slot)
    if (slot != music && m_output->busy(slot)) others += m_slotPeak[slot] * m_slotGain[slot];
  const float budget = kFullScale - musicPart;
  if (others <= budget || others <= 0.0f) return;
  // Music alone may exceed full scale; the budget is then negative and the others go to zero.
  const float factor = std::max(0.0f, budget) / others;
  for (int slot = 0; slot < AudioOutput::kSlots; ++slot) {
    if (slot == music || !m_output->busy(slot)) continue;
    m_slotGain[slot] *= factor;
    m_output->setGain(slot, m_slotGain[slot]);
  }
}

bool Audio::canSpeak() const {
  followTextsLanguage();
  return m_enabled[Index(Bus::Voice)] && m_speech->available();
}

void Audio::say(const std::string& text) {
  if (!canSpeak() || text.empty()) return;
  if (m_spokenTexts.size() == kKeptSpokenTexts) m_spokenTexts.erase(m_spokenTexts.begin());
  m_spokenTexts.push_back({text, m_speech->language()});
  m_speech->stop();
  m_output->stop(AudioOutput::kVoiceSlot);
  Clip sentence;
  if (m_speech->synthesize(text, sentence)) {
    m_output->forget(m_spoken);
    m_spoken = std::move(sentence);
    m_spoken.name = "voice";
    m_spoken.id = NewClipId();
    m_spoken.peak = PeakOf(m_spoken.samples);
    startOn(AudioOutput::kVoiceSlot, m_spoken, gainOf(Bus::Voice));
  } else {
    m_speech->speak(text, gainOf(Bus::Voice));
  }
}

std::vector<SpokenText> Audio::takeSpoken() { return std::exchange(m_spokenTexts, {}); }

void Audio::setMasterVolume(float volume) {
  m_master = std::clamp(volume, 0.0f, 1.0f);
  applyMusicGain();
}

void Audio::setVolume(Bus bus, float volume) {
  m_volume[Index(bus)] = std::clamp(volume, 0.0f, 1.0f);
  applyMusicGain();
}

void Audio::setEnabled(Bus bus, bool on) {
  m_enabled[Index(bus)] = on;
  if (!on && bus == Bus::Effects)
    for (int slot = 0; slot < AudioOutput::kEffectSlots; ++slot) m_output->stop(slot);
  if (!on && bus == Bus::Voice) {
    m_speech->stop();
    m_output->stop(AudioOutput::kVoiceSlot);
  }
  applyMusicGain();
}

void Audio::setHeld(bool held) {
  if (held) m_speech->stop();
  m_output->setHeld(held);
}

void Audio::stopEffectsAndVoice() {
  // The click of the button that stopped time started this frame: it still plays.
  for (int slot = 0; slot < AudioOutput::kEffectSlots; ++slot)
    if (m_startedAt[slot] < world().unscaledTime()) m_output->stop(slot);
  m_output->stop(AudioOutput::kVoiceSlot);
  m_speech->stop();
}

void Audio::onInputStage() {
  const bool still = world().timeScale() == 0.0f;
  // Acts only on the change, so effects started later in the pause are not cut.
  if (still != m_stillTime) {
    m_stillTime = still;
    if (still) stopEffectsAndVoice();
    m_output->setPaused(AudioOutput::kMusicSlot, still);
  }
  m_output->update(world().unscaledTime());
}

}  // namespace sv
