#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>  // Required for: the whole simulation (only this file sees Bullet)

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "platform/core/SceneObject.h"
#include "platform/services/DebugLog.h"

namespace sv {

// What the world keeps for one enabled collider or character body.
struct PhysicsEntry {
  Component* owner = nullptr;
  Collider* collider = nullptr;  // exactly one of collider and body is set
  CharacterBody* body = nullptr;
  uint64_t order = 0;
  int group = 0;
  int mask = 0;
  Vec3 center{0.0f};  // body: capsule centre in the node's axes
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody for a body; freed before its shape
  // The node's world placement as last pushed or written: a different one was set by game code.
  Vec3 position{0.0f};
  Quat rotation = IdentityRotation();
  Vec3 scale{1.0f};

  bool removed() const { return owner->removalRequested(); }
};

namespace {

// Shapes never get thinner than this: Bullet's margins misbehave on zero extents (a node scaled
// to nothing keeps a speck of a collider).
constexpr float kSmallestExtent = 0.001f;
// An endless ray is cut here (Bullet's ray test needs an end point).
constexpr float kLongestRay = 100000.0f;

btVector3 ToBullet(Vec3 v) { return btVector3(v.x, v.y, v.z); }
btQuaternion ToBullet(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Vec3 FromBullet(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
btTransform Placement(Vec3 position, Quat rotation) { return btTransform(ToBullet(rotation), ToBullet(position)); }

PhysicsEntry* EntryOf(const btCollisionObject* object) {
  return object ? static_cast<PhysicsEntry*>(object->getUserPointer()) : nullptr;
}

float AtLeastSmallest(float extent) { return std::max(extent, kSmallestExtent); }

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, Vec3 scale) {
  const Vec3 s = glm::abs(scale);
  switch (shape.kind) {
    case ColliderShape::Kind::Box: {
      const Vec3 half = glm::abs(shape.size) * s * 0.5f;
      return std::make_unique<btBoxShape>(
          btVector3(AtLeastSmallest(half.x), AtLeastSmallest(half.y), AtLeastSmallest(half.z)));
    }
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(AtLeastSmallest(shape.radius * std::max({s.x, s.y, s.z})));
    case ColliderShape::Kind::Cylinder: {
      const float radius = AtLeastSmallest(shape.radius * std::max(s.x, s.z));
      const float halfHeight = AtLeastSmallest(shape.height * s.y * 0.5f);
      return std::make_unique<btCylinderShape>(btVector3(radius, halfHeight, radius));
    }
    case ColliderShape::Kind::Capsule: {
      // Bullet's capsule height is the straight part between the two half spheres.
      const float radius = AtLeastSmallest(shape.radius * std::max(s.x, s.z));
      return std::make_unique<btCapsuleShape>(radius, std::max(shape.height * s.y - 2.0f * radius, 0.0f));
    }
    case ColliderShape::Kind::Plane: {
      const float length = glm::length(shape.normal);
      const Vec3 normal = length > 1e-6f ? shape.normal / length : Vec3(0.0f, 1.0f, 0.0f);
      return std::make_unique<btStaticPlaneShape>(ToBullet(normal), shape.offset);
    }
  }
  return std::make_unique<btSphereShape>(kSmallestExtent);
}

int LayerGroup(int layer, const SceneObject& owner) {
  if (layer < 0 || layer >= kLayerCount) {
    DebugLog::Error("physics: \"" + owner.name() + "\" is on layer " + std::to_string(layer) +
                    ", outside 0 to 31; it was put on layer 0 instead. Fix the layer in its scene.");
    layer = 0;
  }
  return static_cast<int>(LayerBit(layer).bits);
}

int MaskBits(LayerMask mask) { return static_cast<int>(mask.bits); }

// Bullet's own broadphase filter keeps static objects apart by its default groups only; with our
// layers as groups, pairs of static colliders (a coin on the ground) would be tested every step.
struct LayerAndMotionFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0) return false;
    if ((b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) return false;
    const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
    return !(objectA->isStaticOrKinematicObject() && objectB->isStaticOrKinematicObject());
  }
};

// Queries find live colliders only: never bodies, never what is being removed.
bool FindsCollider(const btBroadphaseProxy* proxy) {
  const PhysicsEntry* entry = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  return entry && entry->collider && !entry->removed();
}

struct SphereOverlapCallback : btCollisionWorld::ContactResultCallback {
  std::vector<PhysicsEntry*> found;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ContactResultCallback::needsCollision(proxy) && FindsCollider(proxy);
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (point.getDistance() > 0) return 0;
    // One side is the probe, which carries no entry.
    PhysicsEntry* entry = EntryOf(a->getCollisionObject());
    if (!entry) entry = EntryOf(b->getCollisionObject());
    if (entry) found.push_back(entry);
    return 0;
  }
};

struct ClosestColliderRayCallback : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ClosestRayResultCallback::needsCollision(proxy) && FindsCollider(proxy);
  }
};

bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// Member order is destruction order in reverse: the dynamics world goes first, while everything it
// points at still lives.
struct PhysicsWorld::Impl {
  using Pair = std::pair<const PhysicsEntry*, const PhysicsEntry*>;  // lower creation order first

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  LayerAndMotionFilter filter;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<PhysicsEntry>> entries;  // attach order
  std::set<Pair> touching;                             // pairs touching after the last step

  Impl() {
    dynamics.setGravity(btVector3(0, kGravity, 0));
    dynamics.getPairCache()->setOverlapFilterCallback(&filter);
    // Static colliders only move when their nodes do, and then get their bounds renewed at once.
    dynamics.setForceUpdateAllAabbs(false);
  }
  ~Impl() {
    for (auto& entry : entries) dynamics.removeCollisionObject(entry->object.get());
  }

  void add(PhysicsEntry& entry) {
    if (auto* rigid = btRigidBody::upcast(entry.object.get()))
      dynamics.addRigidBody(rigid, entry.group, entry.mask);
    else
      dynamics.addCollisionObject(entry.object.get(), entry.group, entry.mask);
  }
};

PhysicsWorld::PhysicsWorld(World& world) : WorldService(world), m_impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

std::size_t PhysicsWorld::bodyCount() const {
  return static_cast<std::size_t>(m_impl->dynamics.getNumCollisionObjects());
}

// ---------------------------------------------------------------------------------------------
// colliders and bodies joining and leaving

void PhysicsWorld::attach(Collider& collider) {
  if (collider.m_entry) return;
  auto entry = std::make_unique<PhysicsEntry>();
  entry->owner = &collider;
  entry->collider = &collider;
  entry->order = collider.creationOrder();
  entry->group = LayerGroup(collider.layer, collider.object());
  entry->mask = MaskBits(kAllLayers);  // a body's own mask decides what it meets
  const Node& node = collider.node();
  entry->position = node.position();
  entry->rotation = node.rotation();
  entry->scale = node.lossyScale();
  entry->shape = MakeShape(collider.shape, entry->scale);
  entry->object = std::make_unique<btCollisionObject>();
  btCollisionObject& object = *entry->object;
  object.setCollisionShape(entry->shape.get());
  object.setWorldTransform(Placement(entry->position, entry->rotation));
  object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                           (collider.isSensor ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  object.setUserPointer(entry.get());
  m_impl->add(*entry);
  collider.m_entry = entry.get();
  m_impl->entries.push_back(std::move(entry));
}

void PhysicsWorld::attach(CharacterBody& body) {
  if (body.m_entry) return;
  float mass = body.mass;
  if (!(mass > 0.0f)) {
    DebugLog::Warn("physics: the character body of \"" + body.object().name() +
                   "\" has no positive mass; it was given mass 1. Set its mass in its scene.");
    mass = 1.0f;
  }
  auto entry = std::make_unique<PhysicsEntry>();
  entry->owner = &body;
  entry->body = &body;
  entry->order = body.creationOrder();
  entry->group = LayerGroup(body.layer, body.object());
  entry->mask = MaskBits(body.collisionMask);
  entry->center = body.center;
  const Node& node = body.node();
  entry->position = node.position();
  entry->rotation = node.rotation();
  const ColliderShape capsule = ColliderShape::Capsule(body.radius, body.height);
  entry->shape = MakeShape(capsule, Vec3(1.0f));
  btVector3 inertia(0, 0, 0);
  entry->shape->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, entry->shape.get(), inertia);
  info.m_startWorldTransform = Placement(entry->position + entry->rotation * entry->center, entry->rotation);
  info.m_friction = 0;
  info.m_restitution = 0;
  auto rigid = std::make_unique<btRigidBody>(info);
  rigid->setAngularFactor(btVector3(0, 0, 0));
  rigid->setActivationState(DISABLE_DEACTIVATION);
  rigid->setUserPointer(entry.get());
  entry->object = std::move(rigid);
  m_impl->add(*entry);
  body.m_entry = entry.get();
  m_impl->entries.push_back(std::move(entry));
}

void PhysicsWorld::detach(PhysicsEntry*& entry) {
  if (!entry) return;
  PhysicsEntry* leaving = entry;
  entry = nullptr;
  std::erase_if(m_impl->touching,
                [&](const Impl::Pair& pair) { return pair.first == leaving || pair.second == leaving; });
  m_impl->dynamics.removeCollisionObject(leaving->object.get());
  std::erase_if(m_impl->entries, [&](const auto& held) { return held.get() == leaving; });
}

// ---------------------------------------------------------------------------------------------
// placement

void PhysicsWorld::placeFromNode(PhysicsEntry& entry) {
  const Node& node = entry.owner->node();
  const Vec3 position = node.position();
  const Quat rotation = node.rotation();
  btCollisionObject& object = *entry.object;

  if (entry.body) {
    const bool jumped = position != entry.position;
    if (!jumped && rotation == entry.rotation) return;
    auto& rigid = static_cast<btRigidBody&>(object);
    const btTransform placement = Placement(position + rotation * entry.center, rotation);
    rigid.setWorldTransform(placement);
    rigid.setInterpolationWorldTransform(placement);
    if (jumped) {
      rigid.setLinearVelocity(btVector3(0, 0, 0));
      rigid.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    }
    entry.position = position;
    entry.rotation = rotation;
    m_impl->dynamics.updateSingleAabb(&rigid);
    return;
  }

  const Vec3 scale = node.lossyScale();
  const bool rescaled = scale != entry.scale;
  if (!rescaled && position == entry.position && rotation == entry.rotation) return;
  if (rescaled) {
    // Out and in again, so that no pair keeps data made for the old shape. Its touching pairs
    // stay on record: still touching after the change is no new contact.
    m_impl->dynamics.removeCollisionObject(&object);
    entry.scale = scale;
    entry.shape = MakeShape(entry.collider->shape, scale);
    object.setCollisionShape(entry.shape.get());
  }
  object.setWorldTransform(Placement(position, rotation));
  entry.position = position;
  entry.rotation = rotation;
  if (rescaled)
    m_impl->add(entry);
  else
    m_impl->dynamics.updateSingleAabb(&object);
}

void PhysicsWorld::placeAllFromNodes() {
  for (auto& entry : m_impl->entries) placeFromNode(*entry);
}

// ---------------------------------------------------------------------------------------------
// the step

void PhysicsWorld::onPhysicsWorldStep(float seconds) {
  placeAllFromNodes();
  m_impl->dynamics.stepSimulation(seconds, 0);
  for (auto& entry : m_impl->entries) {
    if (!entry->body) continue;
    Node& node = entry->owner->node();
    const Vec3 centre = FromBullet(entry->object->getWorldTransform().getOrigin());
    node.setPosition(centre - entry->rotation * entry->center);
    entry->position = node.position();
  }
  reportContacts();
}

void PhysicsWorld::reportContacts() {
  struct Began {
    const PhysicsEntry* a;
    const PhysicsEntry* b;
    Vec3 point;
  };
  std::set<Impl::Pair> touching;
  std::vector<Began> began;
  btDispatcher& dispatcher = m_impl->dispatcher;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    const PhysicsEntry* a = EntryOf(manifold->getBody0());
    const PhysicsEntry* b = EntryOf(manifold->getBody1());
    if (!a || !b || a->removed() || b->removed()) continue;
    const btManifoldPoint* closest = nullptr;
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      if (point.getDistance() <= kContactDistance && (!closest || point.getDistance() < closest->getDistance()))
        closest = &point;
    }
    if (!closest) continue;
    if (b->order < a->order) std::swap(a, b);
    if (!touching.insert({a, b}).second) continue;
    if (!m_impl->touching.contains({a, b}))
      began.push_back({a, b, FromBullet((closest->getPositionWorldOnA() + closest->getPositionWorldOnB()) * 0.5f)});
  }
  m_impl->touching = std::move(touching);
  if (began.empty()) return;

  std::sort(began.begin(), began.end(), [](const Began& x, const Began& y) {
    return x.a->order != y.a->order ? x.a->order < y.a->order : x.b->order < y.b->order;
  });
  // Weak references before any hook runs: a hook may remove or switch off what the rest refer to.
  struct Delivery {
    Ref<SceneObject> a;
    Ref<SceneObject> b;
    Vec3 point;
  };
  std::vector<Delivery> deliveries;
  deliveries.reserve(began.size());
  for (const Began& contact : began)
    deliveries.push_back(
        {Ref<SceneObject>(contact.a->owner->object()), Ref<SceneObject>(contact.b->owner->object()), contact.point});
  for (const Delivery& delivery : deliveries) {
    deliver(delivery.a, delivery.b, delivery.point);
    deliver(delivery.b, delivery.a, delivery.point);
  }
}

void PhysicsWorld::deliver(const Ref<SceneObject>& to, const Ref<SceneObject>& from, Vec3 point) {
  SceneObject* target = to.get();
  SceneObject* other = from.get();
  if (!target || !other) return;
  world().deliverContact(*target, Contact{other->tag(), Ref<SceneObject>(*other), point});
}

// ---------------------------------------------------------------------------------------------
// queries

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, LayerMask mask) {
  if (!(radius >= 0.0f) || !std::isfinite(radius) || !IsFinite(center) || mask == kNoLayers) return {};
  placeAllFromNodes();
  btSphereShape sphere(AtLeastSmallest(radius));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(Placement(center, IdentityRotation()));
  SphereOverlapCallback callback;
  // Bullet checks the filter both ways: the probe belongs to every layer and looks for the mask.
  callback.m_collisionFilterGroup = MaskBits(kAllLayers);
  callback.m_collisionFilterMask = MaskBits(mask);
  m_impl->dynamics.contactTest(&probe, callback);

  // Bullet reports in broadphase order, which changes as things move: sort for a stable answer.
  std::sort(callback.found.begin(), callback.found.end(),
            [](const PhysicsEntry* x, const PhysicsEntry* y) { return x->order < y->order; });
  callback.found.erase(std::unique(callback.found.begin(), callback.found.end()), callback.found.end());
  std::vector<Collider*> colliders;
  colliders.reserve(callback.found.size());
  for (const PhysicsEntry* entry : callback.found) colliders.push_back(entry->collider);
  return colliders;
}

std::optional<RayHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxLength, LayerMask mask) {
  const float directionLength = glm::length(direction);
  if (!(directionLength > 1e-6f) || !std::isfinite(directionLength) || !IsFinite(origin)) return std::nullopt;
  if (!(maxLength > 0.0f) || mask == kNoLayers) return std::nullopt;
  maxLength = std::min(maxLength, kLongestRay);
  placeAllFromNodes();
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + direction / directionLength * maxLength);
  ClosestColliderRayCallback callback(from, to);
  // With Bullet's default group a ray would meet nothing on our own layers.
  callback.m_collisionFilterGroup = MaskBits(kAllLayers);
  callback.m_collisionFilterMask = MaskBits(mask);
  m_impl->dynamics.rayTest(from, to, callback);
  if (!callback.hasHit()) return std::nullopt;
  const PhysicsEntry* entry = EntryOf(callback.m_collisionObject);
  if (!entry || !entry->collider) return std::nullopt;
  return RayHit{FromBullet(callback.m_hitPointWorld), callback.m_closestHitFraction * maxLength, entry->collider};
}

// ---------------------------------------------------------------------------------------------
// bodies

// Both first take in a node moved by code, so that a velocity set right after a jump holds.
Vec3 PhysicsWorld::velocityOf(PhysicsEntry& entry) {
  placeFromNode(entry);
  return FromBullet(static_cast<const btRigidBody&>(*entry.object).getLinearVelocity());
}

void PhysicsWorld::setVelocityOf(PhysicsEntry& entry, Vec3 velocity) {
  placeFromNode(entry);
  auto& rigid = static_cast<btRigidBody&>(*entry.object);
  rigid.setLinearVelocity(ToBullet(velocity));
  rigid.activate(true);
}

}  // namespace sv
