#include "platform/physics/CharacterBody.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace sv {

void CharacterBody::onCreate() { m_creationOrder = world().service<PhysicsWorld>().nextCreationOrder(); }

void CharacterBody::onEnable() { world().service<PhysicsWorld>().attach(*this); }

void CharacterBody::onDisable() {
  if (m_entry) world().service<PhysicsWorld>().detach(m_entry);
}

Vec3 CharacterBody::velocity() const {
  return m_entry ? world().service<PhysicsWorld>().velocityOf(*m_entry) : Vec3(0.0f);
}

void CharacterBody::setVelocity(Vec3 velocity) {
  if (m_entry) world().service<PhysicsWorld>().setVelocityOf(*m_entry, velocity);
}

void CharacterBody::teleport(Vec3 position) {
  node().setPosition(position);
  // Setting the velocity takes in the moved node first; zero also when it was already there.
  if (m_entry) world().service<PhysicsWorld>().setVelocityOf(*m_entry, Vec3(0.0f));
}

}  // namespace sv
