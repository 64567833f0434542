// A collider: a static shape placed from its object's node, on one layer. The world never moves
// it, but game code may: a moved, turned or rescaled node moves the collider at the next physics
// step or query. It takes part from enable to disable (or removal); its shape, layer and sensor
// flag are read when it is enabled, so a change to them needs a disable and enable.
#pragma once

#include <cstdint>

#include "platform/core/DataOnly.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/LayerMask.h"

namespace sv {

struct PhysicsEntry;
class PhysicsWorld;

// Dimensions are in the node's own units: the node's lossy scale is applied to them (a sphere
// takes the largest axis, a cylinder or capsule its largest horizontal axis for the radius).
// A capsule no taller than twice its radius is a sphere; no extent gets below 0.001.
struct ColliderShape {
  enum class Kind { Box, Sphere, Cylinder, Capsule, Plane };

  Kind kind = Kind::Box;
  Vec3 size{1.0f};                // box: full extents along the node's axes
  float radius = 0.5f;            // sphere, cylinder, capsule
  float height = 2.0f;            // cylinder, capsule: full height along the node's y axis, tip to tip
  Vec3 normal{0.0f, 1.0f, 0.0f};  // plane: the side that faces up, in the node's axes
  float offset = 0.0f;            // plane: its distance from the node along the normal

  static ColliderShape Box(Vec3 size);
  static ColliderShape Sphere(float radius);
  static ColliderShape Cylinder(float radius, float height);
  static ColliderShape Capsule(float radius, float height);
  // An endless plane; with the defaults, endless ground through the node (scale is ignored).
  static ColliderShape Plane(Vec3 normal = Vec3(0.0f, 1.0f, 0.0f), float offset = 0.0f);
};

class Collider : public DataOnly<Collider> {
 public:
  ColliderShape shape;
  int layer = 0;
  // A sensor stops nothing, but still reports contacts (water the character walks into).
  bool isSensor = false;

  // Creation order in its world (numbered at creation); queries return colliders sorted by it.
  uint64_t creationOrder() const { return m_creationOrder; }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  uint64_t m_creationOrder = 0;
  PhysicsEntry* m_entry = nullptr;  // owned by the world's PhysicsWorld while enabled
};

}  // namespace sv
