// The desktop's real sound backends, on OpenAL Soft's null driver (no sound card needed) and
// eSpeak NG's library: a clip plays on a source, and a question is spoken into samples; a
// broken espeak-ng-data folder leaves the game running without a voice.
#include <espeak-ng/espeak_ng.h>  // Required for: espeak_ng_InitializePath (to find the installed data)
#include <espeak-ng/speak_lib.h>  // Required for: espeak_Info
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/audio/Audio.h"
#include "platform/audio/Devices.h"
#include "platform/audio/Synth.h"
#include "platform/core/World.h"
#include "platform/services/native/ServicesTestSupport.h"

namespace sv {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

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

// Each of the game's languages speaks with eSpeak NG's voice for it, where the data holds that
// language's dictionary; a language it has no voice for hides the speaker buttons until the
// next one.
TEST(NativeSound, ESpeakSpeaksEachLanguageWithItsOwnVoice) {
  std::unique_ptr<SpeechEngine> voice = OpenVoice();
  ASSERT_NE(voice, nullptr);
  const char* folder = nullptr;
  espeak_Info(&folder);
  ASSERT_NE(folder, nullptr);
  const struct {
    const char* tag;
    const char* dictionary;
    const char* sentence;
  } languages[] = {
      {"pl", "pl_dict", "czterdzieści pięć podzielić przez pięć, razy osiem dodać sześć"},
      {"de", "de_dict", "fünfundvierzig geteilt durch fünf, mal acht plus sechs"},
      {"fr", "fr_dict", "quarante-cinq divisé par cinq, fois huit plus six"},
      {"es", "es_dict", "cuarenta y cinco dividido entre cinco, por ocho más seis"},
      {"pt-BR", "pt_dict", "quarenta e cinco dividido por cinco, vezes oito mais seis"},
      {"en", "en_dict", "forty-five divided by five, times eight plus six"},
  };
  for (const auto& language : languages) {
    if (!std::filesystem::exists(std::filesystem::path(folder) / language.dictionary)) {
      std::printf("no %s in %s: %s is not tried\n", language.dictionary, folder, language.tag);
      continue;
    }
    EXPECT_TRUE(voice->setLanguage(language.tag)) << language.tag;
    EXPECT_TRUE(voice->available()) << language.tag;
    EXPECT_EQ(voice->language(), language.tag);
    Clip sentence;
    ASSERT_TRUE(voice->synthesize(language.sentence, sentence));
    std::printf("eSpeak NG, %s: %.2f s\n", language.tag, sentence.seconds());
    EXPECT_GT(sentence.seconds(), 1.5f) << language.tag;
    EXPECT_LT(sentence.seconds(), 10.0f) << language.tag;
    EXPECT_GT(PeakOf(sentence.samples), 0.05f) << language.tag;
  }

  for (const char* unvoiced : {"tlh", "../en", "", "en/../../x"}) {
    EXPECT_FALSE(voice->setLanguage(unvoiced)) << unvoiced;
    EXPECT_FALSE(voice->available()) << unvoiced;
  }
  Clip silent;
  EXPECT_TRUE(voice->synthesize("nuqneH", silent));
  EXPECT_TRUE(silent.samples.empty());
  EXPECT_TRUE(voice->setLanguage("en"));
  EXPECT_TRUE(voice->available());
}

// The espeak-ng-data folder the library finds (the installed one, unless ESPEAK_DATA_PATH
// names another).
std::string InstalledVoiceData() {
  espeak_ng_InitializePath(nullptr);
  const char* folder = nullptr;
  espeak_Info(&folder);
  return folder ? folder : "";
}

struct BrokenVoiceData {
  const char* name;
  std::string file;                  // the one file changed; empty: the folder holds nothing
  std::optional<std::string> bytes;  // its new content; none: it is gone
};

// In the death test's own fresh process: opens the voice on a copy of the installed data with
// one thing broken, and exits 0 when no voice opened (twice: the second call stays quiet).
[[noreturn]] void OpenVoiceOn(const BrokenVoiceData& broken, const std::string& installed) {
  int code = 0;
  {
    TempFolder root;
    const std::string data = root / "espeak-ng-data";
    std::filesystem::create_directory(data);
    if (!broken.file.empty()) {
      for (const auto& entry : std::filesystem::directory_iterator(installed))
        if (entry.path().filename() != broken.file)
          std::filesystem::create_symlink(entry.path(), data + "/" + entry.path().filename().string());
      if (broken.bytes) WriteBytes(data + "/" + broken.file, *broken.bytes);
    }
    setenv("ESPEAK_DATA_PATH", root.path().c_str(), 1);
    code = OpenVoice() ? 3 : OpenVoice() ? 4 : 0;
  }
  std::_Exit(code);
}

// eSpeak NG's own start (espeak_Initialize) ends the process on a missing phontab, and its
// loader walks a cut or garbled one past its end. Each case runs in a process of its own (the
// library's state is global, and a fork would inherit a voice another test opened): it must
// live on without a voice, having said one line and nothing else on stderr.
TEST(NativeSound, ABrokenVoiceFolderHidesTheVoiceWithOneLineAndTheGameGoesOn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string installed = InstalledVoiceData();
  ASSERT_TRUE(std::filesystem::is_directory(installed)) << installed;
  const std::string phontab = ReadBytes(installed + "/phontab");
  const BrokenVoiceData cases[] = {
      {"an empty folder", "", std::nullopt},
      {"no phontab", "phontab", std::nullopt},
      {"an empty phontab", "phontab", ""},
      {"a phontab cut short", "phontab", phontab.substr(0, 1000)},
      {"a garbled phontab", "phontab", "this is not a phoneme table\n"},
      {"phondata of another version", "phondata", std::string("\x01\x02\x03\x04\x22\x56\x00\x00", 8)},
      {"no English dictionary", "en_dict", std::nullopt},
  };
  // stderr holds exactly the game's one line.
  const char* oneLine = "^\\[sumville\\] eSpeak NG did not start \\([^\n]+\\); the speaker buttons are hidden\n$";
  for (const BrokenVoiceData& broken : cases) {
    SCOPED_TRACE(broken.name);
    EXPECT_EXIT(OpenVoiceOn(broken, installed), testing::ExitedWithCode(0), oneLine);
  }
}

}  // namespace
}  // namespace sv
