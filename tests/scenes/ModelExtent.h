// The world-space box round a model's parts, for checking that models stand on the ground and
// that nothing floats into anything else.
#pragma once

#include "platform/core/Model.h"

namespace sv::testing {

struct Extent {
  Vec3 min{1e9f};
  Vec3 max{-1e9f};
  float height() const { return max.y - min.y; }
};

// Grows `extent` round every Model at or below `root` (the corners of each part's box, so a
// turned round part counts a little large). With activeOnly, hidden parts are left out.
inline void Grow(const Node& root, Extent& extent, bool activeOnly = true) {
  const SceneObject& object = root.object();
  if (activeOnly && !object.activeInHierarchy()) return;
  if (const Model* model = object.get<Model>()) {
    const Mat4 m = root.worldMatrix();
    const Vec3 half = model->size * 0.5f;
    const float halfHeight = model->shape == Shape::Disc ? 0.0f : half.y;  // a disc is flat
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 local(corner & 1 ? half.x : -half.x, corner & 2 ? halfHeight : -halfHeight,
                       corner & 4 ? half.z : -half.z);
      const Vec3 at = Vec3(m * Vec4(local, 1.0f));
      extent.min = glm::min(extent.min, at);
      extent.max = glm::max(extent.max, at);
    }
  }
  for (const Node* child : root.children()) Grow(*child, extent, activeOnly);
}

inline Extent ExtentOf(const Node& root, bool activeOnly = true) {
  Extent extent;
  Grow(root, extent, activeOnly);
  return extent;
}

}  // namespace sv::testing
