#pragma once

#include "platform/core/World.h"

namespace sv {

// Creates the town's plot placer: an object "BuilderCreator" with a BuilderCreator whose
// templates are the plot's models and the title popup. Call it while building the town scene
// (it rebuilds the plot when it starts, after GamePlay has loaded the progress).
void AddBuilderCreator(World& world);

}  // namespace sv
