#include "platform/audio/RecordingOutput.h"

#include <algorithm>
#include <cmath>

namespace sv {

void RecordingOutput::start(int slot, const Clip& clip, float gain, bool loop) {
  if (slot < 0 || slot >= kSlots) return;
  m_slots[slot] = Slot{&clip, 0, gain, loop, false};
  m_played.push_back({m_now, clip.name, slot, gain, loop});
}

void RecordingOutput::setGain(int slot, float gain) {
  if (slot >= 0 && slot < kSlots) m_slots[slot].gain = gain;
}

void RecordingOutput::stop(int slot) {
  if (slot >= 0 && slot < kSlots) m_slots[slot] = Slot{};
}

void RecordingOutput::setPaused(int slot, bool paused) {
  if (slot >= 0 && slot < kSlots) m_slots[slot].paused = paused;
}

bool RecordingOutput::busy(int slot) const { return slot >= 0 && slot < kSlots && m_slots[slot].clip != nullptr; }

void RecordingOutput::forget(const Clip& clip) {
  for (Slot& slot : m_slots)
    if (slot.clip == &clip) slot = Slot{};
}

void RecordingOutput::vibrate(std::span<const int> pattern) { m_vibrations.emplace_back(pattern.begin(), pattern.end()); }

void RecordingOutput::mixOne() {
  float sum = 0.0f;
  for (Slot& slot : m_slots) {
    if (!slot.clip || slot.paused) continue;
    if (slot.position >= slot.clip->samples.size()) {
      if (!slot.loop || slot.clip->samples.empty()) {
        slot = Slot{};
        continue;
      }
      slot.position = 0;
    }
    sum += slot.clip->samples[slot.position++] * slot.gain;
  }
  m_peak = std::max(m_peak, std::fabs(sum));
  if (std::fabs(sum) > 1.0f) ++m_clipped;
  if (m_mixed.size() < m_keep) m_mixed.push_back(sum);
}

// Mixes the samples between the last update and this one; a held output plays nothing.
void RecordingOutput::update(double seconds) {
  if (seconds < m_now) m_mixedUntil = seconds;  // a new clock: start again from it
  m_now = seconds;
  if (m_held) {
    m_mixedUntil = seconds;
    return;
  }
  const double step = 1.0 / kAudioRate;
  while (m_mixedUntil + step <= m_now) {
    mixOne();
    m_mixedUntil += step;
  }
}

size_t RecordingOutput::count(const std::string& name) const {
  size_t n = 0;
  for (const PlayedSound& sound : m_played) n += sound.name == name;
  return n;
}

std::vector<std::string> RecordingOutput::namesSince(size_t from) const {
  std::vector<std::string> names;
  for (size_t i = from; i < m_played.size(); ++i) names.push_back(m_played[i].name);
  return names;
}

}  // namespace sv
