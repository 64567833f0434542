// Small physics scenes: a world, its physics, and builders for colliders and a character, with
// components that record contacts and steer the body the way the game's movement does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace sv::testing {

inline constexpr int kGroundLayer = 0;
inline constexpr int kPlayerLayer = 1;
inline constexpr int kCarrierLayer = 2;
inline constexpr int kObstacleLayer = 3;

// Every contact its object receives, as the object sees it.
class ContactLog : public Component {
 public:
  struct Entry {
    std::string tag;
    std::string otherName;
    Vec3 point;
  };
  std::vector<Entry> contacts;
  int count(const std::string& tag) const {
    int n = 0;
    for (const Entry& entry : contacts) n += entry.tag == tag ? 1 : 0;
    return n;
  }

 protected:
  void onContact(const Contact& contact) override {
    contacts.push_back({contact.otherTag, contact.other ? contact.other->name() : "", contact.point});
  }
};

// Holds a horizontal velocity every physics step and keeps the vertical one, like the movement.
class Walker : public Component {
 public:
  Vec3 horizontal{0.0f};

 protected:
  void onPhysicsStep() override {
    if (CharacterBody* body = object().get<CharacterBody>())
      body->setVelocity(Vec3(horizontal.x, body->velocity().y, horizontal.z));
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void frames(int count) {
    for (int i = 0; i < count; ++i) world().advance(kFrame);
  }
  void seconds(float gameSeconds) { frames(static_cast<int>(gameSeconds / kFrame + 0.5f)); }

  PhysicsWorld& physics() { return world().service<PhysicsWorld>(); }

  Collider& collider(const std::string& name, ColliderShape shape, Vec3 position, int layer = kGroundLayer,
                     std::string tag = "Untagged", bool sensor = false) {
    // Inside a build, so that the collider joins with these fields filled in, as from a scene.
    Collider* added = nullptr;
    world().build([&] {
      SceneObject& object = world().create(name);
      object.setTag(std::move(tag));
      object.node().setPosition(position);
      added = &object.add<Collider>();
      added->shape = shape;
      added->layer = layer;
      added->isSensor = sensor;
    });
    return *added;
  }
  Collider& ground() { return collider("Ground", ColliderShape::Plane(), Vec3(0.0f), kGroundLayer, "Ground"); }

  // Radius 0.5, 2 tall; the node is the capsule's centre unless `center` moves it.
  CharacterBody& character(Vec3 position, Vec3 center = Vec3(0.0f)) {
    CharacterBody* added = nullptr;
    world().build([&] {
      SceneObject& object = world().create("Player");
      object.setTag("Player");
      object.node().setPosition(position);
      CharacterBody& body = object.add<CharacterBody>();
      body.radius = 0.5f;
      body.height = 2.0f;
      body.mass = 70.0f;
      body.center = center;
      body.layer = kPlayerLayer;
      body.collisionMask = LayerBit(kGroundLayer) | LayerBit(kObstacleLayer);
      object.add<ContactLog>();
      object.add<Walker>();
      added = &body;
    });
    return *added;
  }

  World& world() { return *m_world; }
  // A new, empty world for the next case of a table.
  void restart() { m_world = std::make_unique<World>(); }

 private:
  std::unique_ptr<World> m_world = std::make_unique<World>();
};

}  // namespace sv::testing
