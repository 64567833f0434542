// The mixer's slots as OpenAL sources: OpenAL Soft natively, emscripten's OpenAL over Web Audio
// in the browser. Clips become 16-bit buffers the first time they play and stay until forgotten.
#pragma once

#include <cstdint>
#include <vector>
#include <memory>

#include "platform/audio/AudioOutput.h"

namespace sv {

class OpenAlOutput : public AudioOutput {
 public:
  // The default device with one source per slot, or null when there is none.
  static std::unique_ptr<OpenAlOutput> Open();
  ~OpenAlOutput() override;

  void start(int slot, const Clip& clip, float gain, bool loop) override;
  void setGain(int slot, float gain) override;
  void stop(int slot) override;
  void setPaused(int slot, bool paused) override;
  bool busy(int slot) const override;
  void forget(const Clip& clip) override;
  void setHeld(bool held) override;

 private:
  OpenAlOutput() = default;
  unsigned bufferFor(const Clip& clip);

  void* m_device = nullptr;   // ALCdevice*
  void* m_context = nullptr;  // ALCcontext*
  unsigned m_sources[kSlots] = {};
  bool m_slotPaused[kSlots] = {};
  bool m_held = false;
  struct Buffer {
    uint32_t clip;  // its id
    unsigned buffer;
  };
  std::vector<Buffer> m_buffers;  // a dozen or so clips: a list is enough
};

}  // namespace sv
