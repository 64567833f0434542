#include "scenes/kit/FittedBlocker.h"

#include "platform/core/Model.h"
#include "platform/physics/Collider.h"
#include "scenes/Layers.h"

namespace sv::kit {
namespace {

void Grow(const Node& node, const Mat4& toRoot, Vec3& low, Vec3& high, bool& any) {
  if (const Model* model = node.object().get<Model>()) {
    const Mat4 m = toRoot * node.worldMatrix();
    const Vec3 half = model->size * 0.5f;
    const float halfHeight = model->shape == Shape::Disc ? 0.0f : half.y;  // a disc is flat
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 local(corner & 1 ? half.x : -half.x, corner & 2 ? halfHeight : -halfHeight,
                       corner & 4 ? half.z : -half.z);
      const Vec3 at = Vec3(m * Vec4(local, 1.0f));
      low = glm::min(low, at);
      high = glm::max(high, at);
    }
    any = true;
  }
  for (const Node* child : node.children()) Grow(*child, toRoot, low, high, any);
}

}  // namespace

PartsBox BoxRoundParts(Node& root) {
  Vec3 low(1e9f), high(-1e9f);
  bool any = false;
  Grow(root, glm::inverse(root.worldMatrix()), low, high, any);
  if (!any) return {};
  return PartsBox{(low + high) * 0.5f, high - low};
}

void AddFittedBlocker(World& world, SceneObject& model) {
  const PartsBox box = BoxRoundParts(model.node());
  if (box.size.x <= 0.0f || box.size.z <= 0.0f) return;
  SceneObject& blocker = world.create("Blocker", &model.node());
  blocker.node().setLocalPosition(box.center);
  Collider& collider = blocker.add<Collider>();
  collider.shape = ColliderShape::Box(glm::max(box.size, Vec3(0.05f)));
  collider.layer = layers::kObstacle;
}

Template WithFittedBlocker(Template model) {
  return Template([model](World& world) -> SceneObject& {
    SceneObject& root = model.build(world);
    AddFittedBlocker(world, root);
    return root;
  });
}

}  // namespace sv::kit
