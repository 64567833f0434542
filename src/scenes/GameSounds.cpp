#include "scenes/GameSounds.h"

#include <vector>

#include "platform/ui/Interface.h"

namespace sv {
namespace {

// A note's frequency, worked out while compiling so that the tables below are plain data:
// "A4" is 440 Hz, "C#5" one semitone above C5.
constexpr float Hz(const char* note) {
  constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int semitone = kSemitones[note[0] - 'A'];
  int at = 1;
  if (note[at] == '#') ++semitone, ++at;
  if (note[at] == 'b') --semitone, ++at;
  const int fromA4 = 12 * (note[at] - '0' + 1) + semitone - 69;
  double hz = 440.0;
  for (int i = 0; i < fromA4; ++i) hz *= 1.0594630943592953;
  for (int i = 0; i > fromA4; --i) hz /= 1.0594630943592953;
  return static_cast<float>(hz);
}

// attack, decay, sustain, hold, release (seconds; sustain a fraction of full)
constexpr Envelope Env(float attack, float decay, float sustain, float hold, float release) {
  return {attack, decay, sustain, hold, release};
}

constexpr Tone Note(Wave wave, const char* note, float at, Envelope envelope, float gain = 1.0f, float lowpass = 0.0f) {
  return {wave, Hz(note), 0.0f, at, envelope, gain, lowpass};
}

constexpr Tone Slide(Wave wave, float fromHz, float toHz, float at, Envelope envelope, float gain = 1.0f,
                     float lowpass = 0.0f) {
  return {wave, fromHz, toHz, at, envelope, gain, lowpass};
}

constexpr Tone Hiss(float at, Envelope envelope, float gain, float lowpass) {
  return {Wave::Noise, 1.0f, 0.0f, at, envelope, gain, lowpass};
}

constexpr Envelope kPluck = Env(0.004f, 0.06f, 0.35f, 0.02f, 0.12f);
constexpr Envelope kKnock = Env(0.001f, 0.04f, 0.2f, 0.0f, 0.05f);
constexpr Envelope kThud = Env(0.001f, 0.05f, 0.2f, 0.0f, 0.05f);
constexpr Envelope kFanfare = Env(0.005f, 0.05f, 0.6f, 0.05f, 0.05f);
constexpr Envelope kFanfareEnd = Env(0.005f, 0.1f, 0.6f, 0.35f, 0.4f);
constexpr Envelope kChordEnd = Env(0.01f, 0.1f, 0.6f, 0.35f, 0.4f);
constexpr Envelope kSigh = Env(0.03f, 0.1f, 0.6f, 0.1f, 0.2f);

// A soft wooden click; a duller, lower one for a button that cannot be pressed yet.
constexpr Tone kTap[] = {Slide(Wave::Sine, 1100, 650, 0, Env(0.002f, 0.025f, 0.2f, 0.0f, 0.03f), 1, 3000)};
constexpr Tone kTapGreyed[] = {Slide(Wave::Triangle, 320, 260, 0, Env(0.003f, 0.04f, 0.3f, 0.0f, 0.05f), 1, 900)};
// Coins: two bright notes going up for money earned, three going down for money paid.
constexpr Tone kCoinGain[] = {Note(Wave::Square, "B5", 0, Env(0.002f, 0.05f, 0.4f, 0.02f, 0.06f), 0.6f, 4000),
                              Note(Wave::Square, "E6", 0.07f, Env(0.002f, 0.08f, 0.4f, 0.08f, 0.2f), 0.6f, 4000)};
constexpr Tone kCoinLoss[] = {Note(Wave::Triangle, "E6", 0, kPluck, 1, 3000),
                              Note(Wave::Triangle, "B5", 0.09f, kPluck, 1, 3000),
                              Note(Wave::Triangle, "G5", 0.18f, Env(0.004f, 0.08f, 0.35f, 0.05f, 0.2f), 1, 3000)};
// A right answer: a quick rising major chord.
constexpr Tone kRight[] = {Note(Wave::Triangle, "C5", 0, kPluck), Note(Wave::Triangle, "E5", 0.07f, kPluck),
                           Note(Wave::Triangle, "G5", 0.14f, kPluck),
                           Note(Wave::Triangle, "C6", 0.21f, Env(0.004f, 0.1f, 0.45f, 0.12f, 0.3f)),
                           Note(Wave::Sine, "C6", 0.21f, Env(0.01f, 0.1f, 0.4f, 0.12f, 0.3f), 0.5f)};
// A wrong answer: gentle, two soft falling notes, never a buzzer.
constexpr Tone kWrong[] = {Slide(Wave::Sine, Hz("E4"), Hz("D4"), 0, Env(0.02f, 0.1f, 0.6f, 0.08f, 0.15f), 1, 1500),
                           Slide(Wave::Sine, Hz("C4"), Hz("A3"), 0.22f, Env(0.02f, 0.12f, 0.6f, 0.1f, 0.25f), 1, 1500)};
// The clock's last seconds: a short woodblock tick.
constexpr Tone kTick[] = {Note(Wave::Sine, "A6", 0, Env(0.001f, 0.02f, 0.1f, 0.0f, 0.02f)),
                          Hiss(0, Env(0.001f, 0.01f, 0.1f, 0.0f, 0.01f), 0.4f, 5000)};
constexpr Tone kSplash[] = {Hiss(0, Env(0.01f, 0.12f, 0.35f, 0.1f, 0.35f), 1, 1400),
                            Slide(Wave::Sine, 700, 180, 0, Env(0.005f, 0.08f, 0.3f, 0.02f, 0.1f), 0.5f),
                            Hiss(0.25f, Env(0.02f, 0.1f, 0.3f, 0.05f, 0.25f), 0.4f, 2500)};
// WIN: a little fanfare; LOSE: a soft, slow fall.
constexpr Tone kWin[] = {Note(Wave::Square, "G4", 0, kFanfare, 0.5f, 2500),
                         Note(Wave::Square, "C5", 0.13f, kFanfare, 0.5f, 2500),
                         Note(Wave::Square, "E5", 0.26f, kFanfare, 0.5f, 2500),
                         Note(Wave::Square, "G5", 0.39f, kFanfareEnd, 0.5f, 2500),
                         Note(Wave::Triangle, "C4", 0.39f, kChordEnd, 0.7f),
                         Note(Wave::Triangle, "E5", 0.39f, kChordEnd, 0.4f)};
constexpr Tone kLose[] = {Note(Wave::Sine, "G4", 0, kSigh), Note(Wave::Sine, "E4", 0.3f, kSigh),
                          Note(Wave::Sine, "C4", 0.6f, Env(0.03f, 0.15f, 0.6f, 0.25f, 0.4f))};
// Building: two knocks of a hammer, then a bright rise.
constexpr Tone kBuild[] = {Hiss(0, kKnock, 1, 900),
                           Slide(Wave::Sine, 220, 110, 0, kThud, 0.8f),
                           Hiss(0.16f, kKnock, 1, 900),
                           Slide(Wave::Sine, 220, 110, 0.16f, kThud, 0.8f),
                           Note(Wave::Triangle, "C5", 0.34f, kPluck, 0.7f),
                           Note(Wave::Triangle, "F5", 0.42f, kPluck, 0.7f),
                           Note(Wave::Triangle, "A5", 0.5f, Env(0.004f, 0.1f, 0.45f, 0.15f, 0.3f), 0.7f)};
constexpr Tone kStep[] = {Hiss(0, Env(0.003f, 0.03f, 0.2f, 0.0f, 0.04f), 1, 700)};
constexpr Tone kWhoosh[] = {Hiss(0, Env(0.15f, 0.1f, 0.6f, 0.05f, 0.25f), 1, 2200)};

constexpr SoundRecipe kSounds[] = {
    {"tap", kTap, 0.45f},         {"tap_greyed", kTapGreyed, 0.3f}, {"coin_gain", kCoinGain, 0.5f},
    {"coin_loss", kCoinLoss, 0.45f}, {"right", kRight, 0.65f},      {"wrong", kWrong, 0.45f},
    {"tick", kTick, 0.4f},        {"splash", kSplash, 0.6f},        {"win", kWin, 0.7f},
    {"lose", kLose, 0.45f},       {"build", kBuild, 0.6f},          {"step", kStep, 0.22f},
    {"whoosh", kWhoosh, 0.3f},
};

constexpr Tone kMelody{Wave::Triangle, 440, 0, 0, Env(0.02f, 0.12f, 0.5f, 0, 0.25f), 0.5f, 2500};
constexpr Tone kBass{Wave::Sine, 110, 0, 0, Env(0.02f, 0.25f, 0.55f, 0, 0.35f), 0.7f, 0};
constexpr Tone kBell{Wave::Sine, 440, 0, 0, Env(0.005f, 0.2f, 0.2f, 0, 0.4f), 0.25f, 0};

// The menu: a cheerful tune in C, eight bars of eight steps.
constexpr MusicPart kMenuTune[] = {
    {kMelody,
     "C5 - E5 - G5 - E5 -  F5 - A5 - G5 - - -  E5 - G5 - C6 - B5 -  A5 - G5 - - - . .  "
     "F5 - E5 - D5 - F5 -  E5 - C5 - D5 - - -  E5 - F5 - G5 - A5 -  G5 - - - C5 - - -"},
    {kBass,
     "C3 - - - G3 - - -  F3 - - - C3 - - -  C3 - - - E3 - - -  F3 - - - G3 - - -  "
     "D3 - - - F3 - - -  C3 - - - G2 - - -  C3 - - - F3 - - -  G2 - - - C3 - - -"},
};
// The town: slower and calm, in F, with a bell now and then.
constexpr MusicPart kTownTune[] = {
    {kMelody,
     "A4 - - - C5 - - -  D5 - C5 - A4 - - -  G4 - - - A4 - C5 -  A4 - - - - - . .  "
     "F4 - - - G4 - A4 -  C5 - - - D5 - C5 -  A4 - G4 - F4 - - -  - - - - . . . ."},
    {kBass,
     "F2 - - - - - - -  D3 - - - - - - -  C3 - - - - - - -  F2 - - - - - - -  "
     "Bb2 - - - - - - -  F2 - - - - - - -  C3 - - - - - - -  F2 - - - - - - -"},
    {kBell,
     ". . . . . . F5 .  . . . . . . . .  . . . . . . E5 .  . . . . C6 . . .  "
     ". . . . . . D5 .  . . . . . . . .  . . . . . . G5 .  . . . . F5 . . ."},
};

constexpr MusicRecipe kMusic[] = {
    {"music_menu", 0.2f, kMenuTune, 0.5f},
    {"music_town", 0.3f, kTownTune, 0.45f},
};

}  // namespace

std::span<const SoundRecipe> GameSoundRecipes() { return kSounds; }
std::span<const MusicRecipe> GameMusicRecipes() { return kMusic; }

namespace {

// A short buzz on phones for an answer: one for right, two soft ones for wrong.
std::vector<SoundBank::Haptic> GameHaptics() { return {{"right", {35}}, {"wrong", {60, 60, 60}}}; }

size_t GameClipCount() { return GameSoundRecipes().size() + GameMusicRecipes().size(); }

// The clip at `index` of the bank: the effects, then the music loops.
Clip MakeGameClip(size_t index) {
  const size_t effects = GameSoundRecipes().size();
  return index < effects ? Synthesize(GameSoundRecipes()[index]) : SynthesizeMusic(GameMusicRecipes()[index - effects]);
}

void PlayButtonClicks(World& world) {
  Audio& audio = world.service<Audio>();
  Interface& ui = world.service<Interface>();
  ui.onButtonClicked = [&audio] { audio.play("tap"); };
  ui.onGreyedButtonPressed = [&audio] { audio.play("tap_greyed"); };
}

}  // namespace

std::shared_ptr<const SoundBank> GameSoundBank() {
  static const std::shared_ptr<const SoundBank> bank = [] {
    auto made = std::make_shared<SoundBank>();
    for (size_t i = 0; i < GameClipCount(); ++i) made->clips.push_back(MakeGameClip(i));
    made->haptics = GameHaptics();
    return made;
  }();
  return bank;
}

void InstallGameSounds(World& world) {
  world.service<Audio>().useSounds(GameSoundBank());
  PlayButtonClicks(world);
}

std::function<bool()> InstallGameSoundsStepwise(World& world) {
  Audio& audio = world.service<Audio>();
  auto bank = std::make_shared<SoundBank>();
  // Room for every clip from the start: the mixer looks clips up in this vector while it grows,
  // so it must never move them.
  bank->clips.reserve(GameClipCount());
  bank->haptics = GameHaptics();
  audio.useSounds(bank);
  PlayButtonClicks(world);
  // A music loop is made over several steps, about this much of its sound in each (a few
  // milliseconds of a phone's time), so that no step is long.
  constexpr float kMusicSecondsAStep = 2.0f;
  std::shared_ptr<MusicMaker> music;
  return [&audio, bank, music]() mutable {
    const size_t effects = GameSoundRecipes().size();
    const size_t index = bank->clips.size();
    if (index < effects) {
      bank->clips.push_back(MakeGameClip(index));
    } else if (index < GameClipCount()) {
      if (!music) music = std::make_shared<MusicMaker>(GameMusicRecipes()[index - effects]);
      if (music->addNotes(kMusicSecondsAStep)) return true;
      bank->clips.push_back(music->finish());
      music.reset();
    }
    audio.soundsAdded();
    return bank->clips.size() < GameClipCount();
  };
}

}  // namespace sv
