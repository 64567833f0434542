// A solid box round a model, so what a child builds can be neither walked through nor seen
// through by the camera, and nothing stops the child where no part stands.
#pragma once

#include "platform/core/Template.h"
#include "platform/core/World.h"

namespace sv::kit {

// The box round every Model part at or below `root`, in root's own axes (each part's turned
// corners count, so a turned part makes the box a little large). Size 0 when there are none.
struct PartsBox {
  Vec3 center{0.0f};
  Vec3 size{0.0f};
};
PartsBox BoxRoundParts(Node& root);

// Adds a child "Blocker" to `model`: a box collider on the obstacle layer round its parts. It
// goes with the model: hidden or removed, it stops nothing.
void AddFittedBlocker(World& world, SceneObject& model);

// The same model, each clone with its fitted blocker: it stands and goes with the model.
Template WithFittedBlocker(Template model);

}  // namespace sv::kit
