// The desktop's real sound backends, on OpenAL Soft's null driver (no sound card needed) and
// eSpeak NG's library: a clip plays on a source, and a question is spoken into samples.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/audio/Audio.h"
#include "platform/audio/Devices.h"
#include "platform/audio/Synth.h"
#include "platform/core/World.h"

namespace sv {
namespace {

TEST(NativeSound, OpenAlPlaysOnTheNullDriverAndESpeakSpeaksIntoTheMixer) {
  setenv("ALSOFT_DRIVERS", "null", 1);
  std::unique_ptr<AudioOutput> device = OpenSoundDevice();
  ASSERT_NE(device, nullptr) << "OpenAL Soft's null driver gives a device on any machine";
  const Tone tones[] = {Tone{}};
  const Clip tone = Synthesize({"tone", tones, 0.5f});
  device->start(0, tone, 0.5f, false);
  EXPECT_TRUE(device->busy(0));
  device->setHeld(true);
  EXPECT_TRUE(device->busy(0)) << "held is paused, not stopped";
  device->setHeld(false);
  device->stop(0);
  EXPECT_FALSE(device->busy(0));

  std::unique_ptr<SpeechEngine> voice = OpenVoice();
  ASSERT_NE(voice, nullptr) << "eSpeak NG and its English voice (espeak-ng-data) are installed";
  EXPECT_TRUE(voice->available());
  Clip sentence;
  const auto began = std::chrono::steady_clock::now();
  ASSERT_TRUE(voice->synthesize("forty-five divided by five, times eight plus six", sentence));
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf("eSpeak NG: %.2f s of speech made in %.0f ms\n", sentence.seconds(), took * 1000.0);
  EXPECT_GT(sentence.seconds(), 1.5f);
  EXPECT_LT(sentence.seconds(), 8.0f);
  EXPECT_GT(PeakOf(sentence.samples), 0.05f);

  // Through the mixer: the sentence goes to the voice slot of the real device.
  World world;
  Audio& audio = world.service<Audio>();
  audio.useOutput(std::move(device));
  audio.useSpeech(std::move(voice));
  audio.say("five plus two");
  world.advance(1.0f / 60.0f);
  EXPECT_EQ(audio.recording(), nullptr);
}

}  // namespace
}  // namespace sv
