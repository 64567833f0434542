#pragma once

#include "platform/core/World.h"
#include "scenes/SceneIndices.h"

namespace sv {

// Registers every scene of the game with the world, by build index and by name.
void RegisterGameScenes(World& world);

}  // namespace sv
