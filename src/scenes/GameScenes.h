#pragma once

#include <functional>

#include "platform/core/World.h"
#include "scenes/SceneIndices.h"

namespace sv {

// Registers every scene of the game with the world, by build index and by name.
void RegisterGameScenes(World& world);

// The same for a page that must not freeze at start-up: the sounds are made later, one clip
// each time the returned step is called (see InstallGameSoundsStepwise).
std::function<bool()> RegisterGameScenesSoundsLater(World& world);

}  // namespace sv
