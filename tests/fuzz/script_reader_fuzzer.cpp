// libFuzzer target: the scripted-play reader (ScriptRunner) on arbitrary text, driving the real
// game from its start menu. Any line may be nonsense; the reader must either run it or stop with
// an error naming the line, and the game under it must never crash. Each input gets at most 900
// frames (15 s of play), so that "wait 86400" costs nothing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/services/DebugLog.h"
#include "platform/services/Runtime.h"
#include "platform/services/ads/AdService.h"
#include "platform/services/ads/SimulatedAdProvider.h"
#include "scenes/GameScenes.h"
#include "session/ScriptRunner.h"
#include "state/GameData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("PATH", "", 1);  // the Rate button would start the desktop's link opener
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;  // a script of a few dozen lines says all a longer one would
  sv::GameData::ResetToStartValues();
  {
    sv::Runtime runtime(7);
    sv::DebugLog::Capture quiet;
    sv::World world(runtime);
    sv::SimulatedAdSettings ads;
    ads.loadSeconds = 0.2f;
    ads.adSeconds = 0.3f;
    world.service<sv::AdService>().install<sv::SimulatedAdProvider>(ads);
    sv::RegisterGameScenes(world);
    world.loadSceneNow(sv::kStartMenuBuildIndex);
    size_t dumped = 0;
    sv::ScriptRunner runner(world, [&dumped](const std::string& line) { dumped += line.size(); });
    runner.limitFrames(900);
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    const sv::ScriptResult result = runner.run(script);
    if (!result.ok && (result.line < 1 || result.error.empty())) {
      std::fprintf(stderr, "script reader fuzzer: a failed script must name its line and say why\n");
      std::abort();
    }
  }
  return 0;
}
