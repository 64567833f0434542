#include "scenes/GameScenes.h"

#include "scenes/GameSounds.h"
#include "scenes/StartMenuScene.h"
#include "scenes/TownScene.h"

namespace sv {

void RegisterGameScenes(World& world) {
  world.registerScene(kStartMenuBuildIndex, kStartMenuSceneName, BuildStartMenuScene);
  world.registerScene(kTownBuildIndex, kTownSceneName, BuildTownScene);
  InstallGameSounds(world);
}

}  // namespace sv
