// The desktop's sound: OpenAL Soft for the device, eSpeak NG's library for the voice.
#include "platform/audio/Devices.h"

#include <espeak-ng/espeak_ng.h>  // Required for: espeak_ng_Initialize (returns a status, never exits)
#include <espeak-ng/speak_lib.h>  // Required for: espeak_Info, espeak_Synth

#include <string>
#include <vector>

#include "platform/audio/OpenAlOutput.h"
#include "platform/audio/native/EspeakData.h"
#include "platform/audio/native/QuietSoundLibraries.h"
#include "platform/services/DebugLog.h"

namespace sv {
namespace {

constexpr const char* kVoiceLanguage = "en";

// eSpeak NG keeps one synthesiser per process; every engine shares it.
class EspeakSpeech : public SpeechEngine {
 public:
  EspeakSpeech(int rate) : m_rate(rate) {}
  bool available() const override { return true; }
  std::string language() const override { return kVoiceLanguage; }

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

std::string StatusText(espeak_ng_STATUS status) {
  char text[256] = {};
  espeak_ng_GetStatusCodeMessage(status, text, sizeof text);
  return text;
}

// Starts eSpeak NG with its English voice: the sample rate, or 0 after one log line. Only
// calls that return a status are used (espeak_Initialize ends the process on bad data), and
// the data is looked at before the library reads it.
int StartEspeak() {
  auto fail = [](const std::string& why) {
    DebugLog::Log("eSpeak NG did not start (" + why + "); the speaker buttons are hidden");
    return 0;
  };
  espeak_ng_InitializePath(nullptr);  // $ESPEAK_DATA_PATH/espeak-ng-data, else the installed folder
  const char* folder = nullptr;
  espeak_Info(&folder);
  if (!folder) return fail("no espeak-ng-data folder");
  if (const std::string problem = EspeakDataProblem(folder, kVoiceLanguage); !problem.empty()) return fail(problem);
  espeak_ng_ERROR_CONTEXT context = nullptr;
  espeak_ng_STATUS status = espeak_ng_Initialize(&context);
  espeak_ng_ClearErrorContext(&context);
  if (status != ENS_OK) return fail(std::string(folder) + ": " + StatusText(status));
  status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
  if (status != ENS_OK) return fail(StatusText(status));
  if (espeak_ng_SetVoiceByName(kVoiceLanguage) != ENS_OK) return fail("no English voice in " + std::string(folder));
  espeak_ng_SetParameter(espeakRATE, 150, 0);  // a little slower than its default, for young listeners
  return espeak_ng_GetSampleRate();
}

}  // namespace

std::unique_ptr<AudioOutput> OpenSoundDevice() {
  QuietSoundLibraries();
  std::unique_ptr<OpenAlOutput> device = OpenAlOutput::Open();
  if (!device) {
    DebugLog::Log("no sound device (OpenAL found none); the game runs silent");
    return nullptr;
  }
  return device;
}

std::unique_ptr<SpeechEngine> OpenVoice() {
  static const int rate = StartEspeak();  // once a process: the library's state is global
  if (rate <= 0) return nullptr;
  return std::make_unique<EspeakSpeech>(rate);
}

}  // namespace sv
