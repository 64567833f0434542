// A sound in memory: mono samples in -1..1 at one sample rate, with the name game code plays it by.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sv {

inline constexpr int kAudioRate = 22050;  // samples a second: every clip the game makes

struct Clip {
  std::string name;
  int rate = kAudioRate;
  std::vector<float> samples;
  uint32_t id = 0;  // unique within the process: outputs keep their copies by it (NewClipId)
  float peak = 0.0f;  // the loudest sample's size (PeakOf)

  float seconds() const { return rate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(rate) : 0.0f; }
};

// A fresh clip id, never 0.
uint32_t NewClipId();
// The largest sample size of the clip's samples.
float PeakOf(const std::vector<float>& samples);

}  // namespace sv
