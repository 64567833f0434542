#include "platform/audio/Synth.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>

#include "platform/services/DebugLog.h"

namespace sv {

uint32_t NewClipId() {
  static std::atomic<uint32_t> next{1};
  return next++;
}

float PeakOf(const std::vector<float>& samples) {
  float loudest = 0.0f;
  for (float s : samples) loudest = std::max(loudest, std::fabs(s));
  return loudest;
}

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

float EnvelopeAt(const Envelope& e, float t) {
  if (t < 0.0f) return 0.0f;
  if (t < e.attack) return t / e.attack;
  t -= e.attack;
  if (t < e.decay) return 1.0f - (1.0f - e.sustain) * (t / e.decay);
  t -= e.decay;
  if (t < e.hold) return e.sustain;
  t -= e.hold;
  if (t < e.release) return e.sustain * (1.0f - t / e.release);
  return 0.0f;
}

float WaveAt(Wave wave, float phase, uint32_t& noise) {
  switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * phase);
    case Wave::Triangle: return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
    case Wave::Square: return phase < 0.5f ? 1.0f : -1.0f;
    case Wave::Saw: return 2.0f * phase - 1.0f;
    case Wave::Noise:
      noise = noise * 1664525u + 1013904223u;  // a plain LCG: the same noise on every platform
      return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
  return 0.0f;
}

// Adds one tone into `out`, starting at sample `first`; past the end it wraps when `wrap`.
void AddTone(const Tone& tone, size_t first, std::vector<float>& out, bool wrap, uint32_t seed) {
  const size_t count = static_cast<size_t>(tone.envelope.length() * kAudioRate);
  const float endHz = tone.endHz > 0.0f ? tone.endHz : tone.startHz;
  const float lowpass = tone.lowpassHz > 0.0f ? 1.0f - std::exp(-kTwoPi * tone.lowpassHz / kAudioRate) : 1.0f;
  uint32_t noise = seed * 2654435761u + 12345u;
  float phase = 0.0f, filtered = 0.0f;
  // The slide is exponential: the same factor each sample (one pow per tone, not per sample).
  // (float pow: the double one would add kilobytes to the web download)
  const double glide = count > 0 ? std::pow(endHz / tone.startHz, 1.0f / static_cast<float>(count)) : 1.0;
  double hz = tone.startHz;
  for (size_t i = 0; i < count; ++i) {
    size_t at = first + i;
    if (at >= out.size()) {
      if (!wrap || out.empty()) return;
      at %= out.size();
    }
    const float t = static_cast<float>(i) / kAudioRate;
    const float raw = WaveAt(tone.wave, phase, noise);
    filtered += lowpass * (raw - filtered);
    out[at] += filtered * EnvelopeAt(tone.envelope, t) * tone.gain;
    phase += static_cast<float>(hz / kAudioRate);
    phase -= std::floor(phase);
    hz *= glide;
  }
}

void ScaleToPeak(std::vector<float>& samples, float peak) {
  float loudest = 0.0f;
  for (float s : samples) loudest = std::max(loudest, std::fabs(s));
  if (loudest <= 0.0f) return;
  const float factor = std::min(peak, 1.0f) / loudest;
  for (float& s : samples) s *= factor;
}

int SemitoneOf(char letter) {
  switch (letter) {
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    case 'A': return 9;
    case 'B': return 11;
  }
  return -1;
}

// The words of a row, split at spaces (no streams: they would weigh on the web download).
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && text[at] == ' ') ++at;
    const size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

}  // namespace

float NoteHz(std::string_view note) {
  if (note.size() < 2) return 0.0f;
  int semitone = SemitoneOf(note[0]);
  if (semitone < 0) return 0.0f;
  size_t i = 1;
  if (note[i] == '#') semitone += 1, ++i;
  else if (note[i] == 'b') semitone -= 1, ++i;
  if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') return 0.0f;
  const int midi = 12 * (note[i] - '0' + 1) + semitone;
  return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

Clip Synthesize(const SoundRecipe& recipe) {
  float length = 0.0f;
  for (const Tone& tone : recipe.tones) length = std::max(length, tone.at + tone.envelope.length());
  Clip clip;
  clip.name = std::string(recipe.name);
  clip.id = NewClipId();
  clip.samples.assign(static_cast<size_t>(length * kAudioRate) + 1, 0.0f);
  uint32_t seed = 1;
  for (const Tone& tone : recipe.tones)
    AddTone(tone, static_cast<size_t>(tone.at * kAudioRate), clip.samples, false, seed++);
  ScaleToPeak(clip.samples, recipe.peak);
  clip.peak = PeakOf(clip.samples);
  return clip;
}

MusicMaker::MusicMaker(const MusicRecipe& recipe) : m_recipe(recipe) {
  int loopSteps = 0;
  for (size_t part = 0; part < recipe.parts.size(); ++part) {
    const size_t first = m_notes.size();
    int step = 0;
    for (const std::string_view word : Words(recipe.parts[part].notes)) {
      if (word == "-") {
        if (m_notes.size() > first && m_notes.back().step + m_notes.back().steps == step) ++m_notes.back().steps;
      } else if (word != ".") {
        const float hz = NoteHz(word);
        if (hz > 0.0f) m_notes.push_back({hz, step, 1, part});
        else DebugLog::Warn("music \"" + std::string(recipe.name) + "\": \"" + std::string(word) + "\" is no note; left out");
      }
      ++step;
    }
    loopSteps = std::max(loopSteps, step);
  }
  m_clip.name = std::string(recipe.name);
  m_clip.id = NewClipId();
  m_clip.samples.assign(static_cast<size_t>(static_cast<float>(loopSteps) * recipe.stepSeconds * kAudioRate), 0.0f);
}

bool MusicMaker::addNotes(float seconds) {
  for (float made = 0.0f; made < seconds && m_next < m_notes.size(); ++m_next) {
    const Note& note = m_notes[m_next];
    Tone tone = m_recipe.parts[note.part].instrument;
    tone.startHz = note.hz;
    tone.endHz = 0.0f;
    const float length = static_cast<float>(note.steps) * m_recipe.stepSeconds;
    tone.envelope.hold = std::max(0.0f, length - tone.envelope.attack - tone.envelope.decay);
    const float at = static_cast<float>(note.step) * m_recipe.stepSeconds;
    AddTone(tone, static_cast<size_t>(at * kAudioRate), m_clip.samples, true, static_cast<uint32_t>(m_next + 1));
    made += tone.envelope.length();
  }
  return m_next < m_notes.size();
}

Clip MusicMaker::finish() {
  ScaleToPeak(m_clip.samples, m_recipe.peak);
  m_clip.peak = PeakOf(m_clip.samples);
  return std::move(m_clip);
}

Clip SynthesizeMusic(const MusicRecipe& recipe) {
  MusicMaker maker(recipe);
  while (maker.addNotes(1e9f)) {
  }
  return maker.finish();
}

}  // namespace sv
