#pragma once

#include "platform/core/World.h"

namespace sv {

inline constexpr int kStartMenuBuildIndex = 0;
inline constexpr const char* kStartMenuSceneName = "StartMenu";
// The town, opened by name from the start menu's Play button.
inline constexpr int kTownBuildIndex = 1;
inline constexpr const char* kTownSceneName = "Town";

// Registers every scene of the game with the world, by build index and by name.
void RegisterGameScenes(World& world);

}  // namespace sv
