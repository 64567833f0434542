// The world's physics (one per World: world.service<PhysicsWorld>()), over Bullet. Game code sees
// only this header, Collider.h, CharacterBody.h and LayerMask.h; no Bullet type leaks out.
//
// Each physics step (World's physics stage) it
//   1. moves the colliders whose nodes game code moved, and the bodies whose nodes it moved
//      (those jump there, standing still);
//   2. advances the simulation by one fixed step, gravity -9.81 along y;
//   3. writes the bodies' positions to their nodes;
//   4. reports contacts that began in this step: each touching pair (a solid or sensor contact
//      closer than 0.01) is told once, to both objects' components, when it starts touching, and
//      again only after the pair has been apart for a step. Objects being removed report nothing.
//
// Queries see the colliders as their nodes stand now, sensors like any other. They never return
// a collider whose removal was requested, and they never return character bodies. The pointers
// they return stay valid until the end of the frame (when removals take effect); keep a
// Ref<Collider> for longer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"

namespace sv {

struct RayHit {
  Vec3 point{0.0f};    // on the collider's surface
  float distance = 0;  // from the ray's origin
  Collider* collider = nullptr;
};

class PhysicsWorld : public WorldService {
 public:
  static constexpr float kGravity = -9.81f;
  static constexpr float kContactDistance = 0.01f;  // closer than this counts as touching

  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  void onPhysicsWorldStep(float seconds) override;

  // Colliders on the mask's layers that overlap the sphere (touching counts), each once, in
  // creation order. O(colliders near the sphere).
  std::vector<Collider*> overlapSphere(Vec3 center, float radius, LayerMask mask);
  // The nearest collider on the mask's layers along the ray, within maxLength of the origin.
  // A zero direction or a length that is not positive finds nothing; a ray starting inside a
  // collider does not hit that collider.
  std::optional<RayHit> raycast(Vec3 origin, Vec3 direction, float maxLength, LayerMask mask);

  // Colliders and bodies currently in the simulation (for tests and tools).
  std::size_t bodyCount() const;

 private:
  friend class Collider;
  friend class CharacterBody;
  struct Impl;

  // Numbers colliders and bodies as they are made in this world (queries sort by it).
  uint64_t nextCreationOrder() { return ++m_created; }
  void attach(Collider& collider);
  void attach(CharacterBody& body);
  void detach(PhysicsEntry*& entry);  // frees the entry and clears the owner's pointer
  Vec3 velocityOf(PhysicsEntry& entry);
  void setVelocityOf(PhysicsEntry& entry, Vec3 velocity);
  void placeFromNode(PhysicsEntry& entry);
  void placeAllFromNodes();
  void reportContacts();
  void deliver(const Ref<SceneObject>& to, const Ref<SceneObject>& from, Vec3 point);

  std::unique_ptr<Impl> m_impl;
  uint64_t m_created = 0;
};

}  // namespace sv
