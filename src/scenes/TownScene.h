// The town (build index 1, "Town"): the streets, the park with its pond, five house plots, the
// townspeople and the pickups they and the ground carry, the player's character with its camera,
// the HUD with the stick and the three action buttons, the plot placer, the build menu and the
// first-visit help.
#pragma once

#include "platform/core/World.h"

namespace sv {

// Builds the whole town scene into `world` (a scene builder: the scene registry calls it).
void BuildTownScene(World& world);

}  // namespace sv
