// The desktop's sound: OpenAL Soft for the device, eSpeak NG's library for the voice.
#include "platform/audio/Devices.h"

#include <espeak-ng/espeak_ng.h>  // Required for: espeak_ng_Initialize (returns a status, never exits)
#include <espeak-ng/speak_lib.h>  // Required for: espeak_Info, espeak_Synth

#include <cctype>
#include <string>
#include <vector>

#include "platform/audio/OpenAlOutput.h"
#include "platform/audio/native/EspeakData.h"
#include "platform/audio/native/QuietSoundLibraries.h"
#include "platform/services/DebugLog.h"
#include "platform/text/Translations.h"

namespace sv {
namespace {

constexpr const char* kVoiceLanguage = "en";
constexpr int kWordsPerMinute = 150;  // a little slower than its default, for young listeners

// eSpeak NG's voice and dictionary for a language tag: the voice's own name where it has one
// ("pt-BR" is its "pt-br"), else the tag's first part ("de-AT" speaks "de").
struct EspeakVoice {
  std::string voice;
  std::string dictionary;
};

EspeakVoice VoiceFor(const std::string& tag) {
  std::string lower;
  for (const char c : tag) lower += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string primary = lower.substr(0, lower.find('-'));
  // Only letters name a dictionary file: anything else ("../x") has no voice.
  if (primary.empty() || primary.size() > 8) return {};
  for (const char c : primary)
    if (c < 'a' || c > 'z') return {};
  if (lower == "pt-br" || lower == "pt") return {"pt-br", "pt"};
  return {primary, primary};
}

// Where the library found its espeak-ng-data, once it started.
std::string& DataFolder() {
  static std::string folder;
  return folder;
}

// The voice the library holds now: it keeps one synthesiser per process for every engine.
std::string& VoiceInUse() {
  static std::string voice = kVoiceLanguage;
  return voice;
}

bool UseEspeakVoice(const std::string& voice) {
  if (VoiceInUse() == voice) return true;
  if (espeak_ng_SetVoiceByName(voice.c_str()) != ENS_OK) return false;
  espeak_ng_SetParameter(espeakRATE, kWordsPerMinute, 0);
  VoiceInUse() = voice;
  return true;
}

// Every engine shares the library's one synthesiser, and hands it its own voice before speaking.
class EspeakSpeech : public SpeechEngine {
 public:
  EspeakSpeech(int rate) : m_rate(rate) {}
  bool available() const override { return m_available; }
  std::string language() const override { return m_language; }

  bool setLanguage(const std::string& tag) override {
    m_language = tag;
    const EspeakVoice voice = VoiceFor(tag);
    if (voice.voice.empty()) {
      DebugLog::Log("eSpeak NG has no voice for \"" + tag + "\" (not a language tag)");
      return m_available = false;
    }
    // The dictionary is looked at first: the library prints to stderr when one is missing.
    if (const std::string problem = EspeakDataProblem(DataFolder(), voice.dictionary); !problem.empty()) {
      DebugLog::Log("eSpeak NG has no voice for \"" + tag + "\" (" + problem + ")");
      return m_available = false;
    }
    if (!UseEspeakVoice(voice.voice)) {
      DebugLog::Log("eSpeak NG has no voice named \"" + voice.voice + "\" for \"" + tag + "\"");
      return m_available = false;
    }
    m_voice = voice.voice;
    return m_available = true;
  }

  bool synthesize(const std::string& text, Clip& clip) override {
    if (!m_available || !UseEspeakVoice(m_voice)) return true;  // an empty clip: nothing plays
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
  std::string m_language = kVoiceLanguage;
  std::string m_voice = kVoiceLanguage;
  bool m_available = true;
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
  DataFolder() = folder;
  if (const std::string problem = EspeakDataProblem(folder, kVoiceLanguage); !problem.empty()) return fail(problem);
  espeak_ng_ERROR_CONTEXT context = nullptr;
  espeak_ng_STATUS status = espeak_ng_Initialize(&context);
  espeak_ng_ClearErrorContext(&context);
  if (status != ENS_OK) return fail(std::string(folder) + ": " + StatusText(status));
  status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
  if (status != ENS_OK) return fail(StatusText(status));
  if (espeak_ng_SetVoiceByName(kVoiceLanguage) != ENS_OK) return fail("no English voice in " + std::string(folder));
  espeak_ng_SetParameter(espeakRATE, kWordsPerMinute, 0);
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
  auto voice = std::make_unique<EspeakSpeech>(rate);
  voice->setLanguage(CurrentLanguage());  // a language chosen before the voice opened
  return voice;
}

}  // namespace sv
