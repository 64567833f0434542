// The output of headless runs and tests: it sounds nothing, but keeps what would have played
// (which clip, on which slot, when, how loud) and mixes the slots the way a device would, so a
// test can ask "did a right answer play 'right'?" and "did the mix ever clip?".
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace sv {

struct PlayedSound {
  double seconds;  // the world's unscaled clock when it started
  std::string name;
  int slot;
  float gain;
  bool loop;
};

class RecordingOutput : public AudioOutput {
 public:
  void start(int slot, const Clip& clip, float gain, bool loop) override;
  void setGain(int slot, float gain) override;
  void stop(int slot) override;
  void setPaused(int slot, bool paused) override;
  bool busy(int slot) const override;
  void forget(const Clip& clip) override;
  void update(double seconds) override;
  void setHeld(bool held) override { m_held = held; }
  void vibrate(std::span<const int> pattern) override;

  // Everything started, in order. Valid until the next start.
  const std::vector<PlayedSound>& played() const { return m_played; }
  // How many times a clip of that name started.
  size_t count(const std::string& name) const;
  // The names started since index `from` of played(), in order.
  std::vector<std::string> namesSince(size_t from) const;
  const std::vector<std::vector<int>>& vibrations() const { return m_vibrations; }
  // The loudest mixed sample so far, and how many went beyond full scale.
  float peak() const { return m_peak; }
  size_t clippedSamples() const { return m_clipped; }
  // Keeps up to this many mixed samples from now on (0, the default: only the peak is kept).
  void keepSamples(size_t most) { m_keep = most; }
  const std::vector<float>& mixed() const { return m_mixed; }
  bool held() const { return m_held; }

 private:
  struct Slot {
    const Clip* clip = nullptr;
    size_t position = 0;
    float gain = 0.0f;
    bool loop = false;
    bool paused = false;
  };
  void mixOne();

  Slot m_slots[kSlots];
  std::vector<PlayedSound> m_played;
  std::vector<std::vector<int>> m_vibrations;
  double m_now = 0.0;
  double m_mixedUntil = 0.0;
  float m_peak = 0.0f;
  size_t m_clipped = 0;
  size_t m_keep = 0;
  std::vector<float> m_mixed;
  bool m_held = false;
};

}  // namespace sv
