/*
 * Describes collider shapes and ties each collider to PhysicsWorld: numbered at creation, attached
 * on enable, detached on disable. The shape functions set just the fields their kind reads and
 * check no values.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"

namespace sv {

ColliderShape ColliderShape::Box(Vec3 size) {
  ColliderShape shape;
  shape.kind = Kind::Box;
  shape.size = size;
  return shape;
}

ColliderShape ColliderShape::Sphere(float radius) {
  ColliderShape shape;
  shape.kind = Kind::Sphere;
  shape.radius = radius;
  return shape;
}

ColliderShape ColliderShape::Cylinder(float radius, float height) {
  ColliderShape shape;
  shape.kind = Kind::Cylinder;
  shape.radius = radius;
  shape.height = height;
  return shape;
}

ColliderShape ColliderShape::Capsule(float radius, float height) {
  ColliderShape shape;
  shape.kind = Kind::Capsule;
  shape.radius = radius;
  shape.height = height;
  return shape;
}

// The normal may have any length, since MakeShape normalizes it without scaling offset: (0, 2, 0)
// with offset 3 lies 3 units up.
ColliderShape ColliderShape::Plane(Vec3 normal, float offset) {
  ColliderShape shape;
  shape.kind = Kind::Plane;
  shape.normal = normal;
  shape.offset = offset;
  return shape;
}

void Collider::onCreate() { m_creationOrder = world().service<PhysicsWorld>().nextCreationOrder(); }

void Collider::onEnable() { world().service<PhysicsWorld>().attach(*this); }

void Collider::onDisable() {
  // detach also nulls m_entry, so a later enable can attach again.
  if (m_entry) world().service<PhysicsWorld>().detach(m_entry);
}

}  // namespace sv
