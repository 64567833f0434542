// Every Model and Camera of a world, listed once as each is created, so the renderer reads these
// two lists each frame instead of looking at every component of every object. A listed one that
// was removed drops out at the next read; whether it is active and enabled is the reader's to
// check, as that changes without the list knowing.
#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace sv {

class Model;
class Camera;

class Drawables : public WorldService {
 public:
  explicit Drawables(World& world) : WorldService(world) {}

  void track(Model& model);
  void track(Camera& camera);

  // The live ones in the order their objects were created (then in the order they were added).
  // Valid until the next track or read.
  const std::vector<Ref<Model>>& models();
  const std::vector<Ref<Camera>>& cameras();

 private:
  std::vector<Ref<Model>> m_models;
  std::vector<Ref<Camera>> m_cameras;
  bool m_modelsSorted = true;
  bool m_camerasSorted = true;
};

}  // namespace sv
