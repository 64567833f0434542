// The desktop game: builds the world with the game's scenes, installs the saved progress and
// runs the window from build index 0, or plays a script without a window.
//
//   sumville [app options] [--profile DIR] [--seed N] [--demo]
//   sumville --headless --script FILE [--profile DIR] [--seed N] [--dump-state] [--log-writes]
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "platform/app/AppOptions.h"
#include "platform/app/native/NativeApp.h"
#include "platform/services/ObservedPreferenceStore.h"
#include "platform/services/Runtime.h"
#include "platform/services/native/ProfileFolder.h"
#include "platform/services/native/SqlitePreferenceStore.h"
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
  bool seeded = false;
  bool logWrites = false;
  uint64_t seed = 0;
  std::string profile;
  std::string script;
};

int Usage(const char* problem) {
  if (problem && *problem) std::fprintf(stderr, "sumville: %s\n", problem);
  std::fprintf(stderr,
               "usage: sumville [options]\n%s"
               "  --profile DIR         keep the saved progress in DIR\n"
               "  --seed N              start the shared random generator from N (replays a session)\n"
               "  --demo                show the renderer's showcase scene instead of the game\n"
               "  --headless            play without a window, at 1/60 s a frame, from --script FILE\n"
               "  --script FILE         the commands to play (see the README); with a window, played\n"
               "                        before the window opens\n"
               "  --dump-state          print the state as one line of JSON when the script ends\n"
               "  --frame-times         with --headless: print the median and 95th percentile frame cost\n"
               "  --log-writes          print a line \"saved KEY VALUE\" on stdout after each saved value\n",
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
    std::string number;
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
    } else if (arg == "--profile") {
      if (!value(options.profile)) return "--profile needs a folder";
    } else if (arg == "--script") {
      if (!value(options.script)) return "--script needs a file";
    } else if (arg == "--seed") {
      if (!value(number)) return "--seed needs a number";
      char* end = nullptr;
      errno = 0;
      options.seed = std::strtoull(number.c_str(), &end, 10);
      if (errno != 0 || end == number.c_str() || *end != '\0') return "--seed needs a whole number, not " + number;
      options.seeded = true;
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
  std::ifstream script(options.script);
  if (!script) {
    std::fprintf(stderr, "sumville: cannot read the script %s\n", options.script.c_str());
    return 2;
  }
  ScriptRunner runner(world, [](const std::string& line) { std::cout << line << '\n' << std::flush; });
  std::vector<double> frameTimes;
  if (options.frameTimes) runner.timeFramesInto(&frameTimes);
  const ScriptResult result = runner.run(script);
  if (options.frameTimes && !frameTimes.empty()) {
    std::sort(frameTimes.begin(), frameTimes.end());
    const auto at = [&](double share) { return frameTimes[static_cast<size_t>(share * (frameTimes.size() - 1))]; };
    std::fprintf(stderr, "headless frames: %zu, median %.3f ms, 95th percentile %.3f ms, worst %.3f ms\n",
                 frameTimes.size(), at(0.5), at(0.95), frameTimes.back());
  }
  if (!result.ok) {
    std::fprintf(stderr, "sumville: %s line %d: %s\n", options.script.c_str(), result.line, result.error.c_str());
    return 2;
  }
  return 0;
}

int RunHeadless(World& world, const GameOptions& options) {
  if (const int failed = PlayScript(world, options)) return failed;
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
  Runtime runtime(options.seeded ? std::optional<uint64_t>(options.seed) : std::nullopt);
  World world(runtime);
  if (options.demo) {
    world.registerScene(0, "RendererDemo", BuildRendererDemo);
  } else {
    std::unique_ptr<PreferenceStore> store = SqlitePreferenceStore::Open(ProfileFolder(options.profile));
    if (options.logWrites) {
      // Flushed line by line: a kill right after a write must find its line already out.
      store = std::make_unique<ObservedPreferenceStore>(std::move(store), [](const PreferenceEntry& written) {
        std::fprintf(stdout, "%s\n", SavedLine(written).c_str());
        std::fflush(stdout);
      });
    }
    runtime.usePreferences(std::move(store));
    RegisterGameScenes(world);
  }
  world.loadSceneNow(kStartMenuBuildIndex);
  if (options.headless) return RunHeadless(world, options);
  // With a window, a script first plays the game to where the window opens (screenshots of any
  // screen: --script FILE --frames 2 --screenshot shot.png).
  if (!options.script.empty())
    if (const int failed = PlayScript(world, options)) return failed;

  NativeApp app(world, parsed.options);
  KeyboardControls keyboard(world);
  app.onKey = [&keyboard](int key, bool down) { keyboard.onKey(key, down); };
  return app.run();
}
