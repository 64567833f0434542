#pragma once

#include "platform/core/World.h"

namespace sv {

// The town's heads-up display: the money, pause and home buttons, the parent for panels, the
// minimap, and the UIManager that holds them. Returns the HUD's root object.
SceneObject& BuildHud(World& world);

}  // namespace sv
