#include "platform/gfx/SceneGather.h"

namespace sv::gfx {

const Camera* GatherScene(World& world, std::vector<const Model*>& models) {
  const Camera* camera = nullptr;
  models.clear();
  for (SceneObject* object : world.objects()) {
    if (!object->activeInHierarchy()) continue;
    for (const auto& component : object->components()) {
      const Component* part = component.get();
      if (const auto* model = dynamic_cast<const Model*>(part)) {
        if (model->isActiveAndEnabled()) models.push_back(model);
      } else if (!camera) {
        const auto* found = dynamic_cast<const Camera*>(part);
        if (found && found->isActiveAndEnabled()) camera = found;
      }
    }
  }
  return camera;
}

}  // namespace sv::gfx
