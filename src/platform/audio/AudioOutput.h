// Where the mixer's voices sound: a sound device (OpenAL natively and in the browser) or the
// recording output of headless runs and tests. The mixer decides what plays on which slot and
// how loud; an output only plays clips on its slots.
#pragma once

#include <span>

#include "platform/audio/Clip.h"

namespace sv {

class AudioOutput {
 public:
  static constexpr int kEffectSlots = 8;          // slots 0..7: effects
  static constexpr int kMusicSlot = kEffectSlots;  // one music loop
  static constexpr int kVoiceSlot = kEffectSlots + 1;
  static constexpr int kSlots = kEffectSlots + 2;

  virtual ~AudioOutput() = default;

  // Starts `clip` on `slot` from its beginning, replacing what played there. The clip must
  // outlive its playing (or be forgotten first).
  virtual void start(int slot, const Clip& clip, float gain, bool loop) = 0;
  virtual void setGain(int slot, float gain) = 0;
  virtual void stop(int slot) = 0;
  // A paused slot keeps its place and goes on when unpaused.
  virtual void setPaused(int slot, bool paused) = 0;
  // Playing or paused, not yet at its end.
  virtual bool busy(int slot) const = 0;
  // Drops what the output keeps of a clip that is going away (a spoken sentence).
  virtual void forget(const Clip& /*clip*/) {}
  // Once a frame, with the world's unscaled clock.
  virtual void update(double /*seconds*/) {}
  // The whole output holds still (the phone upright, the tab hidden) or goes on.
  virtual void setHeld(bool /*held*/) {}
  // A short buzz pattern (milliseconds on, off, on, ...) where the device has a vibrator.
  virtual void vibrate(std::span<const int> /*pattern*/) {}
};

}  // namespace sv
