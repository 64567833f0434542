// The world's mixer: named sounds on a few effect voices, one music loop and one speaking voice,
// under master, effects, music and voice volumes. Game code asks for sounds by name
// (play("tap"), playMusic("music_town"), say("five plus two")); what a name sounds like is data
// the game hands over once (useSounds), synthesised from recipes.
//
// Until a device is installed (useOutput, at start-up) the mixer plays into a RecordingOutput
// and speaks into a RecordingSpeech: headless runs and tests hear nothing but can read what
// played.
//
// While game time stands still (the pause, a full-screen ad) the music holds its place and the
// effects and the voice stop; sounds asked for meanwhile (the clicks of the pause curtain) play.
// Music may be ducked (quieter while a challenge is open).
//
// The mix never clips: when a new sound would let the voices' peaks add up beyond full scale,
// every voice but the music is turned down just enough (the sum of peaks bounds the mix).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/Clip.h"
#include "platform/audio/RecordingOutput.h"
#include "platform/audio/Speech.h"
#include "platform/core/World.h"

namespace sv {

enum class Bus { Effects, Music, Voice };

// A sentence handed to the voice, with the language tag of the voice that said it.
struct SpokenText {
  std::string text;
  std::string language;
};

// The clips a game plays, by name, with an optional buzz for some (phones).
struct SoundBank {
  struct Haptic {
    std::string sound;
    std::vector<int> pattern;  // milliseconds on, off, on, ...
  };
  std::vector<Clip> clips;
  std::vector<Haptic> haptics;
  const Clip* find(std::string_view name) const;
  const Haptic* hapticFor(std::string_view name) const;
};

class Audio : public WorldService {
 public:
  explicit Audio(World& world);
  ~Audio() override;

  // --- set-up ---
  // The sounds to play by name; shared, since every world of a process plays the same ones.
  void useSounds(std::shared_ptr<const SoundBank> bank);
  // The bank handed over has grown (a page makes it a clip at a time): nothing playing stops,
  // and music asked for before its clip was there starts now.
  void soundsAdded();
  // A device output; null goes back to a fresh RecordingOutput.
  void useOutput(std::unique_ptr<AudioOutput> output);
  void useSpeech(std::unique_ptr<SpeechEngine> speech);
  // The recording output, or null while a device serves. Valid until the next useOutput.
  RecordingOutput* recording() const { return m_recording; }
  // The recording speech, or null while another engine serves.
  RecordingSpeech* recordingSpeech() const { return m_recordingSpeech; }

  // --- playing ---
  // An effect on a free voice (the oldest one is cut when all are busy). An unknown name logs
  // one warning and plays nothing.
  void play(std::string_view name);
  // Loops this clip as the music, or stops the music for an empty name. The same name again
  // keeps the loop going.
  void playMusic(std::string_view name);
  // The music at a third of its volume (challenges), or back at full.
  void setMusicDucked(bool ducked);
  // Reads the sentence aloud, cutting off the one before. Nothing when the voice is off.
  void say(const std::string& text);
  // Whether say() can be heard: a voice exists for the language the texts come in now, and the
  // voice is switched on.
  bool canSpeak() const;
  // The sentences given to the voice since the last call, oldest first (the last 16 at most,
  // so a long game that never asks keeps little).
  std::vector<SpokenText> takeSpoken();

  // --- volumes and switches ---
  void setMasterVolume(float volume);
  void setVolume(Bus bus, float volume);  // 0..1
  float volume(Bus bus) const { return m_volume[Index(bus)]; }
  // The settings' switches: off silences the bus at once.
  void setEnabled(Bus bus, bool on);
  bool enabled(Bus bus) const { return m_enabled[Index(bus)]; }
  // The page or the app holds all sound (tab hidden, phone upright) or lets it go on.
  void setHeld(bool held);

  const std::string& musicName() const { return m_music; }
  void onInputStage() override;

 private:
  static int Index(Bus bus) { return static_cast<int>(bus); }
  float gainOf(Bus bus) const;
  float musicGain() const;
  void applyMusicGain();
  void stopEffectsAndVoice();
  void startOn(int slot, const Clip& clip, float gain);
  void keepHeadroom();
  // Hands the engine the texts' language when it changed since the engine came (a parent picked
  // another one).
  void followTextsLanguage() const;

  std::shared_ptr<const SoundBank> m_bank;
  std::unique_ptr<AudioOutput> m_output;
  RecordingOutput* m_recording = nullptr;
  std::unique_ptr<SpeechEngine> m_speech;
  RecordingSpeech* m_recordingSpeech = nullptr;
  mutable std::string m_speechLanguage;  // the texts' language m_speech last followed
  Clip m_spoken;  // the sentence the voice slot plays, when the engine makes samples
  std::vector<SpokenText> m_spokenTexts;  // since the last takeSpoken
  double m_startedAt[AudioOutput::kEffectSlots] = {};
  float m_slotPeak[AudioOutput::kSlots] = {};  // of the clip last started there
  float m_slotGain[AudioOutput::kSlots] = {};  // the gain it plays at now
  std::string m_music;
  bool m_ducked = false;
  bool m_stillTime = false;
  float m_master = 1.0f;
  float m_volume[3] = {1.0f, 0.45f, 1.0f};
  bool m_enabled[3] = {true, true, true};
  std::vector<std::string> m_warned;
};

}  // namespace sv
