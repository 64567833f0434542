/*
 * Ties an object to its world, its node and the components it owns, and spreads changes of the
 * active state down the tree. The constructor and attach take handles from the world's table, and
 * the detail functions turn a resolved slot back into a typed pointer for Ref. A change by
 * setActive or by Node::setParent ends in refreshActiveInHierarchy, which runs the hooks of this
 * object's components before going on to its children.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace sv {

namespace detail {
// The cast must name the exact pointer type that was stored: attach stores a Component*, the
// SceneObject constructor a SceneObject*. Ref narrows to the concrete component class afterwards.
Component* ComponentAt(void* slotTarget) { return static_cast<Component*>(slotTarget); }
SceneObject* ObjectAt(void* slotTarget) { return static_cast<SceneObject*>(slotTarget); }
Node* NodeOfObjectAt(void* slotTarget) { return &static_cast<SceneObject*>(slotTarget)->node(); }
}  // namespace detail

SceneObject::SceneObject(World& world, std::string name)
    : m_world(&world), m_handle(world.m_handles.acquire(this)), m_name(std::move(name)), m_node(*this) {}

// This body runs before the members are destroyed, so Refs to the object already read absent while
// its components' destructors run.
SceneObject::~SceneObject() { m_world->m_handles.release(m_handle); }

void SceneObject::setActive(bool active) {
  if (m_activeSelf == active) return;
  m_activeSelf = active;
  refreshActiveInHierarchy();
}

void SceneObject::refreshActiveInHierarchy() {
  const Node* parent = m_node.parent();
  // Trusts the parent's cached flag instead of walking up, which is why an object must be updated
  // before its children.
  const bool now = m_activeSelf && (parent == nullptr || parent->object().activeInHierarchy());
  if (now != m_activeInHierarchy) {
    m_activeInHierarchy = now;
    // Snapshot: an enable hook may add components to this very object.
    std::vector<Component*> components;
    for (auto& component : m_components) components.push_back(component.get());
    for (Component* component : components) {
      // A component still waiting for its creation hook gets no enable hook here.
      if (!component->m_created || component->m_removalRequested) continue;
      const bool shouldBeOn = now && component->m_enabled;
      if (shouldBeOn && !component->m_enableHookOn) {
        component->m_enableHookOn = true;
        component->onEnable();
      } else if (!shouldBeOn && component->m_enableHookOn) {
        component->m_enableHookOn = false;
        component->onDisable();
      }
    }
  }
  // Copied because hooks run further down may reparent nodes and so change the list during the
  // walk.
  const std::vector<Node*> children = m_node.children();
  for (Node* child : children) child->object().refreshActiveInHierarchy();
}

void SceneObject::attach(std::unique_ptr<Component> component) {
  Component& added = *component;
  added.m_object = this;
  added.m_handle = m_world->m_handles.acquire(&added);
  m_components.push_back(std::move(component));
  // Last, since the creation hook may run inside this call and needs the object pointer, the
  // handle and the entry in m_components.
  m_world->attached(added);
}

bool SceneObject::isLive(const Component& component) { return !component.m_removalRequested; }

void SceneObject::remove() { m_world->requestRemoval(*this); }

bool SceneObject::survivesSceneChanges() const {
  for (const Node* node = &m_node; node; node = node->parent())
    if (node->object().m_survivesSceneChanges) return true;
  return false;
}

}  // namespace sv
