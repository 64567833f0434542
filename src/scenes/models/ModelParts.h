// The one way every model here is put together: each part its own child object with a Model.
#pragma once

#include <string>

#include "platform/core/Model.h"

namespace sv::models {

// How a part looks: its colour, its turn in its parent, its roundness and whether it casts a
// shadow (small details skip it: not worth a shadow draw on a phone).
struct Look {
  Color color;
  Vec3 euler{0.0f};
  int segments = 10;
  bool shadow = true;
};

inline Model& Part(World& world, std::string name, Node* parent, Shape shape, Vec3 position, Vec3 size, Look look) {
  SceneObject& object = world.create(std::move(name), parent);
  object.node().setLocalPosition(position);
  object.node().setLocalEulerAngles(look.euler);
  Model& model = object.add<Model>();
  model.shape = shape;
  model.size = size;
  model.color = look.color;
  model.segments = look.segments;
  model.castsShadow = look.shadow;
  return model;
}

}  // namespace sv::models
