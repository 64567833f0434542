// The one way every model here is put together (each part its own child object with a Model),
// and the colours the town's and the plot's models share.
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

// Small details: no shadow worth its draw call on a phone.
inline Look Detail(Color color, Vec3 euler = Vec3(0.0f)) { return Look{color, euler, 8, false}; }

// An empty node that other parts hang from (a shoulder, a hip, a sign).
inline SceneObject& Pivot(World& world, std::string name, Node* parent, Vec3 position, Vec3 euler = Vec3(0.0f)) {
  SceneObject& object = world.create(std::move(name), parent);
  object.node().setLocalPosition(position);
  object.node().setLocalEulerAngles(euler);
  return object;
}

// Wood, glass, stone and plants look the same on the plot as in the rest of the town.
namespace colours {

inline constexpr Color kWood = Rgb(0x9a6035);
inline constexpr Color kGlass = Rgb(0x9fd8f5);
inline constexpr Color kStone = Rgb(0xd9d4cc);
inline constexpr Color kLeaf = Rgb(0x5ad26b);
inline constexpr Color kLeafLight = Rgb(0x7ee07f);
inline constexpr Color kApple = Rgb(0xef3b3b);
inline constexpr Color kPine = Rgb(0x2f9e5b);
inline constexpr Color kPineMid = Rgb(0x3cb46a);
inline constexpr Color kPineTop = Rgb(0x4fc877);
inline constexpr Color kPinkBow = Rgb(0xff6fae);

}  // namespace colours

}  // namespace sv::models
