#include "scenes/GameScenes.h"

#include "scenes/GameSounds.h"
#include "scenes/StartMenuScene.h"
#include "scenes/TownScene.h"

namespace sv {

namespace {

void RegisterScenes(World& world) {
  world.registerScene(kStartMenuBuildIndex, kStartMenuSceneName, BuildStartMenuScene);
  world.registerScene(kTownBuildIndex, kTownSceneName, BuildTownScene);
}

}  // namespace

void RegisterGameScenes(World& world) {
  RegisterScenes(world);
  InstallGameSounds(world);
}

std::function<bool()> RegisterGameScenesSoundsLater(World& world) {
  RegisterScenes(world);
  return InstallGameSoundsStepwise(world);
}

}  // namespace sv
