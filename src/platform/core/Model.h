// What the renderer draws for an object: one low-poly shape with a vertex colour, centred on
// the object's node and sized by `size` before the node's own scale. Whole models are trees of
// such parts. Headless code reads the bounds (pickups are scattered over a ground piece's).
#pragma once

#include "platform/core/DataOnly.h"
#include "platform/core/Drawables.h"
#include "platform/core/Color.h"
#include "platform/core/World.h"

namespace sv {

enum class Shape { Box, Sphere, Cylinder, Cone, Capsule, Wedge, Disc };

struct Bounds {
  Vec3 center{0.0f};
  Vec3 size{0.0f};
};

class Model : public DataOnly<Model> {
 public:
  Shape shape = Shape::Box;
  Vec3 size{1.0f};        // full extent along each local axis, before the node's scale
  Color color;
  bool castsShadow = true;
  int segments = 12;      // roundness of spheres, cylinders, cones and discs

  // The mesh's extent in its own units (the node's scale not applied).
  Bounds localBounds() const { return Bounds{Vec3(0.0f), size}; }

 protected:
  void onCreate() override { world().service<Drawables>().track(*this); }
};

}  // namespace sv
