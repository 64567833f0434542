// Sounds made from numbers: each effect is a few tones (a waveform, a pitch that may slide, an
// envelope, an optional low-pass), mixed and scaled to a chosen peak, so no clip can exceed full
// scale. Music is a short loop of note rows played on such tones; a note's release that runs
// past the loop's end wraps to its start, so the loop repeats without a seam.
//
// The same recipe gives the same samples on every run and both builds (noise comes from our own
// generator, seeded per tone).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Clip.h"

namespace sv {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// Attack to full level, decay to the sustain level, hold there, then release to silence.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.6f;  // fraction of full level
  float hold = 0.05f;
  float release = 0.08f;
  float length() const { return attack + decay + hold + release; }
};

struct Tone {
  Wave wave = Wave::Sine;
  float startHz = 440.0f;
  float endHz = 0.0f;  // the pitch slides to this (exponentially) over the tone; 0: no slide
  float at = 0.0f;     // seconds after the sound starts
  Envelope envelope;
  float gain = 1.0f;
  float lowpassHz = 0.0f;  // a one-pole low-pass above this frequency; 0: none
};

// Recipes point at tables that outlive them (a game's static tables).
struct SoundRecipe {
  std::string_view name;
  std::span<const Tone> tones;
  float peak = 0.7f;  // the clip's loudest sample
};

// One instrument playing one row of notes, one note per step. A row reads "C4 E4 G4 - . A#3":
// a note name with its octave, "-" holds the note before for another step, "." is a rest.
struct MusicPart {
  Tone instrument;  // its envelope's hold is stretched to the note's length
  std::string_view notes;
};

struct MusicRecipe {
  std::string_view name;
  float stepSeconds = 0.25f;
  std::span<const MusicPart> parts;
  float peak = 0.5f;
};

// The frequency of a note name ("A4" is 440 Hz, "C#5", "Bb3"), or 0 for a name that is none.
float NoteHz(std::string_view note);

Clip Synthesize(const SoundRecipe& recipe);
// Unknown note names are skipped with a log line naming the recipe.
Clip SynthesizeMusic(const MusicRecipe& recipe);

// Makes a music clip a few notes at a time, for a page that must not freeze while a loop is
// made: the same clip as SynthesizeMusic.
class MusicMaker {
 public:
  explicit MusicMaker(const MusicRecipe& recipe);
  // Adds notes until they make at least `seconds` of sound (one note at the least); false once
  // every note is in.
  bool addNotes(float seconds);
  // The clip, scaled to its peak: once addNotes said false.
  Clip finish();

 private:
  struct Note {
    float hz;
    int step;
    int steps;
    size_t part;
  };
  const MusicRecipe& m_recipe;
  std::vector<Note> m_notes;  // part by part, as the seeds of their noise go
  size_t m_next = 0;
  Clip m_clip;
};

}  // namespace sv
