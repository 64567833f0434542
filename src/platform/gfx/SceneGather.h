// What the 3D pass draws, read from the scene graph as it stands (no GL here, so it is tested
// headless): an object that is inactive, or whose removal was requested, and a disabled
// component count as absent at once.
#pragma once

#include <vector>

#include "platform/core/Camera.h"
#include "platform/core/Model.h"
#include "platform/core/World.h"

namespace sv::gfx {

// Fills `models` (cleared first; its storage is kept between frames) with every active, enabled
// Model in creation order, and returns the first active, enabled Camera, or nullptr.
const Camera* GatherScene(World& world, std::vector<const Model*>& models);

}  // namespace sv::gfx
