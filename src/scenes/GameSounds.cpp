#include "scenes/GameSounds.h"

#include "platform/ui/Interface.h"

namespace sv {
namespace {

// attack, decay, sustain, hold, release (seconds, sustain a fraction)
Envelope Env(float attack, float decay, float sustain, float hold, float release) {
  return {attack, decay, sustain, hold, release};
}

Tone Note(Wave wave, const char* note, float at, Envelope envelope, float gain = 1.0f, float lowpass = 0.0f) {
  return {wave, NoteHz(note), 0.0f, at, envelope, gain, lowpass};
}

Tone Slide(Wave wave, float fromHz, float toHz, float at, Envelope envelope, float gain = 1.0f, float lowpass = 0.0f) {
  return {wave, fromHz, toHz, at, envelope, gain, lowpass};
}

}  // namespace

const std::vector<SoundRecipe>& GameSoundRecipes() {
  static const Envelope pluck = Env(0.004f, 0.06f, 0.35f, 0.02f, 0.12f);
  static const std::vector<SoundRecipe> recipes = {
      // A soft wooden click; a duller, lower one for a button that cannot be pressed yet.
      {"tap", {Slide(Wave::Sine, 1100, 650, 0, Env(0.002f, 0.025f, 0.2f, 0.0f, 0.03f), 1, 3000)}, 0.45f},
      {"tap_greyed", {Slide(Wave::Triangle, 320, 260, 0, Env(0.003f, 0.04f, 0.3f, 0.0f, 0.05f), 1, 900)}, 0.3f},
      // Coins: two bright notes going up for money earned, three going down for money paid.
      {"coin_gain",
       {Note(Wave::Square, "B5", 0, Env(0.002f, 0.05f, 0.4f, 0.02f, 0.06f), 0.6f, 4000),
        Note(Wave::Square, "E6", 0.07f, Env(0.002f, 0.08f, 0.4f, 0.08f, 0.2f), 0.6f, 4000)},
       0.5f},
      {"coin_loss",
       {Note(Wave::Triangle, "E6", 0, pluck, 1, 3000), Note(Wave::Triangle, "B5", 0.09f, pluck, 1, 3000),
        Note(Wave::Triangle, "G5", 0.18f, Env(0.004f, 0.08f, 0.35f, 0.05f, 0.2f), 1, 3000)},
       0.45f},
      // A right answer: a quick rising major chord.
      {"right",
       {Note(Wave::Triangle, "C5", 0, pluck), Note(Wave::Triangle, "E5", 0.07f, pluck),
        Note(Wave::Triangle, "G5", 0.14f, pluck), Note(Wave::Triangle, "C6", 0.21f, Env(0.004f, 0.1f, 0.45f, 0.12f, 0.3f)),
        Note(Wave::Sine, "C6", 0.21f, Env(0.01f, 0.1f, 0.4f, 0.12f, 0.3f), 0.5f)},
       0.65f},
      // A wrong answer: gentle, two soft falling notes, never a buzzer.
      {"wrong",
       {Slide(Wave::Sine, NoteHz("E4"), NoteHz("D4"), 0, Env(0.02f, 0.1f, 0.6f, 0.08f, 0.15f), 1, 1500),
        Slide(Wave::Sine, NoteHz("C4"), NoteHz("A3"), 0.22f, Env(0.02f, 0.12f, 0.6f, 0.1f, 0.25f), 1, 1500)},
       0.45f},
      // The clock's last seconds: a short woodblock tick.
      {"tick",
       {Note(Wave::Sine, "A6", 0, Env(0.001f, 0.02f, 0.1f, 0.0f, 0.02f)),
        Slide(Wave::Noise, 1, 1, 0, Env(0.001f, 0.01f, 0.1f, 0.0f, 0.01f), 0.4f, 5000)},
       0.4f},
      {"splash",
       {Slide(Wave::Noise, 1, 1, 0, Env(0.01f, 0.12f, 0.35f, 0.1f, 0.35f), 1, 1400),
        Slide(Wave::Sine, 700, 180, 0.0f, Env(0.005f, 0.08f, 0.3f, 0.02f, 0.1f), 0.5f),
        Slide(Wave::Noise, 1, 1, 0.25f, Env(0.02f, 0.1f, 0.3f, 0.05f, 0.25f), 0.4f, 2500)},
       0.6f},
      // WIN: a little fanfare; LOSE: a soft, slow fall.
      {"win",
       {Note(Wave::Square, "G4", 0, Env(0.005f, 0.05f, 0.6f, 0.05f, 0.05f), 0.5f, 2500),
        Note(Wave::Square, "C5", 0.13f, Env(0.005f, 0.05f, 0.6f, 0.05f, 0.05f), 0.5f, 2500),
        Note(Wave::Square, "E5", 0.26f, Env(0.005f, 0.05f, 0.6f, 0.05f, 0.05f), 0.5f, 2500),
        Note(Wave::Square, "G5", 0.39f, Env(0.005f, 0.1f, 0.6f, 0.35f, 0.4f), 0.5f, 2500),
        Note(Wave::Triangle, "C4", 0.39f, Env(0.01f, 0.1f, 0.6f, 0.35f, 0.4f), 0.7f),
        Note(Wave::Triangle, "E5", 0.39f, Env(0.01f, 0.1f, 0.6f, 0.35f, 0.4f), 0.4f)},
       0.7f},
      {"lose",
       {Note(Wave::Sine, "G4", 0, Env(0.03f, 0.1f, 0.6f, 0.1f, 0.2f)),
        Note(Wave::Sine, "E4", 0.3f, Env(0.03f, 0.1f, 0.6f, 0.1f, 0.2f)),
        Note(Wave::Sine, "C4", 0.6f, Env(0.03f, 0.15f, 0.6f, 0.25f, 0.4f))},
       0.45f},
      // Building: two knocks of a hammer, then a bright rise.
      {"build",
       {Slide(Wave::Noise, 1, 1, 0, Env(0.001f, 0.04f, 0.2f, 0.0f, 0.05f), 1, 900),
        Slide(Wave::Sine, 220, 110, 0, Env(0.001f, 0.05f, 0.2f, 0.0f, 0.05f), 0.8f),
        Slide(Wave::Noise, 1, 1, 0.16f, Env(0.001f, 0.04f, 0.2f, 0.0f, 0.05f), 1, 900),
        Slide(Wave::Sine, 220, 110, 0.16f, Env(0.001f, 0.05f, 0.2f, 0.0f, 0.05f), 0.8f),
        Note(Wave::Triangle, "C5", 0.34f, pluck, 0.7f), Note(Wave::Triangle, "F5", 0.42f, pluck, 0.7f),
        Note(Wave::Triangle, "A5", 0.5f, Env(0.004f, 0.1f, 0.45f, 0.15f, 0.3f), 0.7f)},
       0.6f},
      {"step", {Slide(Wave::Noise, 1, 1, 0, Env(0.003f, 0.03f, 0.2f, 0.0f, 0.04f), 1, 700)}, 0.22f},
      {"whoosh", {Slide(Wave::Noise, 1, 1, 0, Env(0.15f, 0.1f, 0.6f, 0.05f, 0.25f), 1, 2200)}, 0.3f},
  };
  return recipes;
}

const std::vector<MusicRecipe>& GameMusicRecipes() {
  static const Tone melody{Wave::Triangle, 440, 0, 0, Env(0.02f, 0.12f, 0.5f, 0, 0.25f), 0.5f, 2500};
  static const Tone bass{Wave::Sine, 110, 0, 0, Env(0.02f, 0.25f, 0.55f, 0, 0.35f), 0.7f, 0};
  static const Tone bell{Wave::Sine, 440, 0, 0, Env(0.005f, 0.2f, 0.2f, 0, 0.4f), 0.25f, 0};
  static const std::vector<MusicRecipe> music = {
      // The menu: a cheerful tune in C, eight bars of eight steps.
      {"music_menu",
       0.2f,
       {{melody,
         "C5 - E5 - G5 - E5 -  F5 - A5 - G5 - - -  E5 - G5 - C6 - B5 -  A5 - G5 - - - . .  "
         "F5 - E5 - D5 - F5 -  E5 - C5 - D5 - - -  E5 - F5 - G5 - A5 -  G5 - - - C5 - - -"},
        {bass,
         "C3 - - - G3 - - -  F3 - - - C3 - - -  C3 - - - E3 - - -  F3 - - - G3 - - -  "
         "D3 - - - F3 - - -  C3 - - - G2 - - -  C3 - - - F3 - - -  G2 - - - C3 - - -"}},
       0.5f},
      // The town: slower and calm, in F, with a bell now and then.
      {"music_town",
       0.3f,
       {{melody,
         "A4 - - - C5 - - -  D5 - C5 - A4 - - -  G4 - - - A4 - C5 -  A4 - - - - - . .  "
         "F4 - - - G4 - A4 -  C5 - - - D5 - C5 -  A4 - G4 - F4 - - -  - - - - . . . ."},
        {bass,
         "F2 - - - - - - -  D3 - - - - - - -  C3 - - - - - - -  F2 - - - - - - -  "
         "Bb2 - - - - - - -  F2 - - - - - - -  C3 - - - - - - -  F2 - - - - - - -"},
        {bell,
         ". . . . . . F5 .  . . . . . . . .  . . . . . . E5 .  . . . . C6 . . .  "
         ". . . . . . D5 .  . . . . . . . .  . . . . . . G5 .  . . . . F5 . . ."}},
       0.45f},
  };
  return music;
}

std::shared_ptr<const SoundBank> GameSoundBank() {
  static const std::shared_ptr<const SoundBank> bank = [] {
    auto made = std::make_shared<SoundBank>();
    for (const SoundRecipe& recipe : GameSoundRecipes()) made->clips.push_back(Synthesize(recipe));
    for (const MusicRecipe& recipe : GameMusicRecipes()) made->clips.push_back(SynthesizeMusic(recipe));
    // A short buzz on phones for an answer: one for right, two soft ones for wrong.
    made->haptics["right"] = {35};
    made->haptics["wrong"] = {60, 60, 60};
    return made;
  }();
  return bank;
}

void InstallGameSounds(World& world) {
  Audio& audio = world.service<Audio>();
  audio.useSounds(GameSoundBank());
  Interface& ui = world.service<Interface>();
  ui.onButtonClicked = [&audio] { audio.play("tap"); };
  ui.onGreyedButtonPressed = [&audio] { audio.play("tap_greyed"); };
}

}  // namespace sv
