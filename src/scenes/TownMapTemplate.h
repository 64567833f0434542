// The full-screen town map the Map button opens (TownMap): the minimap's picture, larger, of
// the whole town: the child's plot, the child and where it faces, and the carriers.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Template.h"

namespace sv {

// `center` and `radius` (world units to the map's edge) frame the whole town.
Template TownMapTemplate(Vec3 center, float radius);

}  // namespace sv
