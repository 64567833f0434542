// The desktop game: builds the world with the game's scenes, installs the saved progress and
// runs the window from build index 0, or plays a script without a window.
//
//   sumville [app options] [--profile DIR] [--seed N] [--demo] [--no-sound]
//   sumville --headless --script FILE [--profile DIR] [--seed N] [--today YYYY-MM-DD] [--dump-state]
//            [--log-writes]
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/AppOptions.h"
#include "platform/app/native/NativeApp.h"
#include "platform/audio/Audio.h"
#include "platform/audio/Devices.h"
#include "platform/core/AppLifecycle.h"
#include "platform/services/ObservedPreferenceStore.h"
#include "platform/services/Runtime.h"
#include "platform/services/FileExchange.h"
#include "platform/services/native/ProfileFolder.h"
#include "platform/services/native/SqlitePreferenceStore.h"
#include "platform/text/SystemLanguages.h"
#include "parents/LanguageChoice.h"
#include "scenes/GameScenes.h"
#include "scenes/RendererDemo.h"
#include "session/KeyboardControls.h"
#include "session/ScriptRunner.h"
#include "session/StateDump.h"

namespace {

using namespace sv;

struct GameOptions {
  bool demo = false;
  bool headless = false;
  bool dumpState = false;
  bool frameTimes = false;
  bool logWrites = false;
  bool sound = true;
  std::string script;
};

int Usage(const char* problem) {
  if (problem && *problem) std::fprintf(stderr, "sumville: %s\n", problem);
  std::fprintf(stderr,
               "usage: sumville [options]\n%s"
               "  --demo                show the renderer's showcase scene instead of the game\n"
               "  --headless            play without a window, at 1/60 s a frame, from --script FILE\n"
               "  --script FILE         the commands to play (see the README); with a window, played\n"
               "                        before the window opens\n"
               "  --dump-state          print the state as one line of JSON when the script ends\n"
               "  --frame-times         with --headless: print the median and 95th percentile frame cost\n"
               "  --log-writes          print a line \"saved KEY VALUE\" on stdout after each saved value\n"
               "  --no-sound            open no sound device and no voice (headless runs never do)\n",
               AppOptionsHelp());
  return 2;
}

// Fills `options` from the arguments the app left; an error message, or empty.
std::string ReadGameOptions(const std::vector<std::string>& rest, GameOptions& options) {
  for (size_t i = 0; i < rest.size(); ++i) {
    const std::string& arg = rest[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= rest.size()) return false;
      out = rest[++i];
      return true;
    };
    if (arg == "--demo") {
      options.demo = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--dump-state") {
      options.dumpState = true;
    } else if (arg == "--frame-times") {
      options.frameTimes = true;
    } else if (arg == "--log-writes") {
      options.logWrites = true;
    } else if (arg == "--no-sound") {
      options.sound = false;
    } else if (arg == "--script") {
      if (!value(options.script)) return "--script needs a file";
    } else if (arg == "--help" || arg == "-h") {
      return "help";
    } else {
      return "unknown option " + arg;
    }
  }
  if (options.headless && options.script.empty()) return "--headless needs --script FILE";
  return {};
}

// Plays the script without drawing; 0, or 2 when a line could not be run.
int PlayScript(World& world, const GameOptions& options) {
  ScriptRunner runner(world, [](const std::string& line) { std::cout << line << '\n' << std::flush; });
  std::vector<double> frameTimes;
  if (options.frameTimes) runner.timeFramesInto(&frameTimes);
  const ScriptResult result = runner.runFile(options.script);
  if (options.frameTimes && !frameTimes.empty()) {
    std::sort(frameTimes.begin(), frameTimes.end());
    const auto at = [&](double share) { return frameTimes[static_cast<size_t>(share * (frameTimes.size() - 1))]; };
    std::fprintf(stderr, "headless frames: %zu, median %.3f ms, 95th percentile %.3f ms, worst %.3f ms\n",
                 frameTimes.size(), at(0.5), at(0.95), frameTimes.back());
  }
  if (!result.ok && result.line == 0) {
    std::fprintf(stderr, "sumville: %s: %s\n", options.script.c_str(), result.error.c_str());
    return 2;
  }
  if (!result.ok) {
    std::fprintf(stderr, "sumville: %s line %d: %s\n", options.script.c_str(), result.line, result.error.c_str());
    return 2;
  }
  return 0;
}

// The sound device and the voice. Without a device nothing would be heard, so the voice stays
// closed too and the speaker buttons hide.
void OpenSound(World& world) {
  Audio& audio = world.service<Audio>();
  std::unique_ptr<AudioOutput> device = OpenSoundDevice();
  std::unique_ptr<SpeechEngine> voice = device ? OpenVoice() : nullptr;
  if (device) audio.useOutput(std::move(device));
  audio.useSpeech(voice ? std::move(voice) : std::make_unique<RecordingSpeech>(false));
}

int RunHeadless(World& world, const GameOptions& options) {
  const int failed = PlayScript(world, options);
  // The end of a script is the end of the game: whatever is kept between saves is saved now
  // (and a failed script still keeps what it played).
  world.service<AppLifecycle>().notify(AppLifecycle::Going::Closing);
  if (failed) return failed;
  if (options.dumpState) std::cout << DumpState(world) << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  ParsedAppOptions parsed = ParseAppOptions(argc, argv);
  if (!parsed.error.empty()) return Usage(parsed.error.c_str());
  GameOptions options;
  if (const std::string problem = ReadGameOptions(parsed.rest, options); !problem.empty()) {
    if (problem == "help") {
      Usage(nullptr);
      return 0;
    }
    return Usage(problem.c_str());
  }
  // The game's runtime: its store and its random sequence, closed when main returns.
  Runtime runtime(parsed.options.seeded ? std::optional<uint64_t>(parsed.options.seed) : std::nullopt);
  if (parsed.options.today) runtime.clock().setDay(*parsed.options.today);
  World world(runtime);
  if (options.demo) {
    world.registerScene(0, "RendererDemo", BuildRendererDemo);
  } else {
    const std::string profile = ProfileFolder(parsed.options.profile);
    std::unique_ptr<PreferenceStore> store = SqlitePreferenceStore::Open(profile);
    // The family's copy is saved beside the progress, and loaded from there.
    SetFileExchangeFolder(profile);
    if (options.logWrites) {
      // Flushed after each write: a kill right after a write must find its line already out.
      // A unit's lines leave in one write (texts are cut at 200 bytes, so a unit stays far
      // below the pipe's atomic size): a kill never reports half a unit.
      auto lines = std::make_shared<std::string>();
      store = std::make_unique<ObservedPreferenceStore>(
          std::move(store), [lines](const PreferenceEntry& written) { *lines += SavedLine(written) + "\n"; },
          [lines] {
            std::fwrite(lines->data(), 1, lines->size(), stdout);
            std::fflush(stdout);
            lines->clear();
          });
    }
    runtime.usePreferences(std::move(store));
    StartLanguage(SystemLanguages(), parsed.options.language);
    RegisterGameScenes(world);
  }
  world.loadSceneNow(kStartMenuBuildIndex);
  if (options.headless) return RunHeadless(world, options);
  // With a window, a script first plays the game to where the window opens (screenshots of any
  // screen: --script FILE --frames 2 --screenshot shot.png).
  if (!options.script.empty())
    if (const int failed = PlayScript(world, options)) return failed;

  if (options.sound) OpenSound(world);
  NativeApp app(world, parsed.options);
  KeyboardControls keyboard(world);
  app.onKey = [&keyboard](int key, bool down) { keyboard.onKey(key, down); };
  return app.run();
}
