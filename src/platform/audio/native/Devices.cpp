// The desktop's sound: OpenAL Soft for the device, eSpeak NG's library for the voice.
#include "platform/audio/Devices.h"

#include <espeak-ng/speak_lib.h>  // Required for: espeak_Initialize, espeak_Synth

#include <cstring>
#include <vector>

#include "platform/audio/OpenAlOutput.h"
#include "platform/services/DebugLog.h"

namespace sv {
namespace {

// eSpeak NG keeps one synthesiser per process; every engine shares it.
class EspeakSpeech : public SpeechEngine {
 public:
  EspeakSpeech(int rate) : m_rate(rate) {}
  bool available() const override { return true; }

  bool synthesize(const std::string& text, Clip& clip) override {
    std::vector<short> samples;
    espeak_SetSynthCallback(&EspeakSpeech::Collect);
    const espeak_ERROR result = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                                             nullptr, &samples);
    if (result != EE_OK) {
      DebugLog::Warn("eSpeak NG could not say \"" + text + "\" (error " + std::to_string(result) + "); left silent");
      return true;  // an empty clip: nothing plays
    }
    clip.rate = m_rate;
    clip.samples.resize(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) clip.samples[i] = static_cast<float>(samples[i]) / 32768.0f;
    return true;
  }

 private:
  static int Collect(short* wav, int count, espeak_EVENT* events) {
    auto* samples = static_cast<std::vector<short>*>(events ? events->user_data : nullptr);
    if (samples && wav && count > 0) samples->insert(samples->end(), wav, wav + count);
    return 0;
  }

  int m_rate;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenSoundDevice() {
  std::unique_ptr<OpenAlOutput> device = OpenAlOutput::Open();
  if (!device) {
    DebugLog::Log("no sound device (OpenAL found none); the game runs silent");
    return nullptr;
  }
  return device;
}

std::unique_ptr<SpeechEngine> OpenVoice() {
  static const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
  if (rate <= 0) {
    DebugLog::Log("eSpeak NG did not start (no espeak-ng-data?); the speaker buttons are hidden");
    return nullptr;
  }
  if (espeak_SetVoiceByName("en") != EE_OK) {
    DebugLog::Log("eSpeak NG has no English voice; the speaker buttons are hidden");
    return nullptr;
  }
  espeak_SetParameter(espeakRATE, 150, 0);  // a little slower than its default, for young listeners
  return std::make_unique<EspeakSpeech>(rate);
}

}  // namespace sv
