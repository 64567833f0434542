// The character's body: a dynamic upright capsule that gravity pulls, the world's colliders stop
// and game code steers by its velocity. It never tips over (no rotation from contacts), slides
// without friction and never falls asleep. After each physics step the body's position is
// written to the node; the node's rotation is the game's (the body follows it).
//
// Moving the node by code between steps (node().setPosition, or teleport) moves the body there
// with its velocity zeroed, a jump and not a push, at the next step, query or velocity call (so
// a velocity set after the jump holds).
#pragma once

#include <cstdint>

#include "platform/core/DataOnly.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/LayerMask.h"

namespace sv {

struct PhysicsEntry;
class PhysicsWorld;

class CharacterBody : public DataOnly<CharacterBody> {
 public:
  // Read when the body is enabled, like a collider's shape. World units: scale is not applied.
  float radius = 0.5f;
  float height = 2.0f;  // tip to tip
  float mass = 1.0f;
  // The capsule's centre in the node's axes: (0, height / 2, 0) when the node sits at the feet.
  Vec3 center{0.0f};
  int layer = 0;
  LayerMask collisionMask = kAllLayers;  // the layers whose colliders stop the body and report contacts

  // World units per second; zero while the body is disabled.
  Vec3 velocity() const;
  // Ignored while the body is disabled.
  void setVelocity(Vec3 velocity);
  // Puts the node at this world position and the body with it, standing still.
  void teleport(Vec3 position);

  // Creation order in its world, shared with the colliders'.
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
