#include "platform/audio/OpenAlOutput.h"

#include <AL/al.h>   // Required for: sources and buffers
#include <AL/alc.h>  // Required for: the device and its context

#include <algorithm>
#include <cmath>
#include <vector>

namespace sv {

std::unique_ptr<OpenAlOutput> OpenAlOutput::Open() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return nullptr;
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  std::unique_ptr<OpenAlOutput> output(new OpenAlOutput());
  output->m_device = device;
  output->m_context = context;
  alGenSources(kSlots, output->m_sources);
  return output;
}

OpenAlOutput::~OpenAlOutput() {
  alDeleteSources(kSlots, m_sources);
  for (const Buffer& kept : m_buffers) alDeleteBuffers(1, &kept.buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(m_context));
  alcCloseDevice(static_cast<ALCdevice*>(m_device));
}

unsigned OpenAlOutput::bufferFor(const Clip& clip) {
  for (const Buffer& kept : m_buffers)
    if (kept.clip == clip.id) return kept.buffer;
  std::vector<int16_t> pcm(clip.samples.size());
  std::transform(clip.samples.begin(), clip.samples.end(), pcm.begin(),
                 [](float s) { return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); });
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip.rate);
  m_buffers.push_back({clip.id, buffer});
  return buffer;
}

void OpenAlOutput::start(int slot, const Clip& clip, float gain, bool loop) {
  if (slot < 0 || slot >= kSlots || clip.samples.empty()) return;
  const ALuint source = m_sources[slot];
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(bufferFor(clip)));
  alSourcef(source, AL_GAIN, gain);
  alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  m_slotPaused[slot] = false;
  alSourcePlay(source);
  if (m_held) alSourcePause(source);
}

void OpenAlOutput::setGain(int slot, float gain) {
  if (slot >= 0 && slot < kSlots) alSourcef(m_sources[slot], AL_GAIN, gain);
}

void OpenAlOutput::stop(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  alSourceStop(m_sources[slot]);
  m_slotPaused[slot] = false;
}

void OpenAlOutput::setPaused(int slot, bool paused) {
  if (slot < 0 || slot >= kSlots || m_slotPaused[slot] == paused) return;
  m_slotPaused[slot] = paused;
  ALint state = 0;
  alGetSourcei(m_sources[slot], AL_SOURCE_STATE, &state);
  if (paused && state == AL_PLAYING) alSourcePause(m_sources[slot]);
  if (!paused && state == AL_PAUSED && !m_held) alSourcePlay(m_sources[slot]);
}

bool OpenAlOutput::busy(int slot) const {
  if (slot < 0 || slot >= kSlots) return false;
  ALint state = 0;
  alGetSourcei(m_sources[slot], AL_SOURCE_STATE, &state);
  return state == AL_PLAYING || state == AL_PAUSED;
}

void OpenAlOutput::forget(const Clip& clip) {
  auto found = std::find_if(m_buffers.begin(), m_buffers.end(), [&](const Buffer& kept) { return kept.clip == clip.id; });
  if (found == m_buffers.end()) return;
  for (ALuint source : m_sources) {
    ALint bound = 0;
    alGetSourcei(source, AL_BUFFER, &bound);
    if (static_cast<ALuint>(bound) == found->buffer) {
      alSourceStop(source);
      alSourcei(source, AL_BUFFER, 0);
    }
  }
  alDeleteBuffers(1, &found->buffer);
  m_buffers.erase(found);
}

// Holding pauses every playing source; letting go resumes those the mixer has not paused.
void OpenAlOutput::setHeld(bool held) {
  if (held == m_held) return;
  m_held = held;
  for (int slot = 0; slot < kSlots; ++slot) {
    ALint state = 0;
    alGetSourcei(m_sources[slot], AL_SOURCE_STATE, &state);
    if (held && state == AL_PLAYING) alSourcePause(m_sources[slot]);
    if (!held && state == AL_PAUSED && !m_slotPaused[slot]) alSourcePlay(m_sources[slot]);
  }
}

}  // namespace sv
