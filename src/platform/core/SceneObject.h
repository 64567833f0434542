// A scene object: a name, a tag, an active flag, one node and the components attached to it.
// The world owns every object; everything else holds Ref<SceneObject>.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Node.h"

namespace sv {

class Component;
class World;

class SceneObject {
 public:
  SceneObject(World& world, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  World& world() const { return *m_world; }
  // Counts up with every object the world creates: sorts objects by creation order.
  uint64_t creationIndex() const { return m_creationIndex; }
  Node& node() { return m_node; }
  const Node& node() const { return m_node; }
  HandleId handle() const { return m_handle; }

  const std::string& name() const { return m_name; }
  void setName(std::string name) { m_name = std::move(name); }
  const std::string& tag() const { return m_tag; }
  void setTag(std::string tag) { m_tag = std::move(tag); }

  bool activeSelf() const { return m_activeSelf; }
  // Active itself and every parent active.
  bool activeInHierarchy() const { return m_activeInHierarchy; }
  // Runs the enable or disable hooks of every component whose state changes.
  void setActive(bool active);

  // Creates and attaches a component. Inside a scene build or a clone its creation hook runs
  // when the build ends; otherwise at once, before this returns.
  template <class T, class... Args>
  T& add(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    attach(std::move(component));
    return added;
  }
  // The first live component of type T on this object, or nullptr.
  template <class T>
  T* get() const {
    for (const auto& component : m_components)
      if (auto* match = dynamic_cast<T*>(component.get()); match && isLive(*component)) return match;
    return nullptr;
  }
  // The first live T on this object or any object below it (depth first, in child order).
  template <class T>
  T* getInChildren(bool includeInactive = true) {
    if (!includeInactive && !m_activeInHierarchy) return nullptr;
    if (T* own = get<T>()) return own;
    for (Node* child : m_node.children())
      if (T* found = child->object().getInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

  // Requests removal of this object with everything below it at the end of the frame.
  // Refs to them read as absent at once.
  void remove();
  bool removalRequested() const { return m_removalRequested; }

  // Scene changes leave this object (and everything below it) in place.
  void surviveSceneChanges() { m_survivesSceneChanges = true; }
  bool survivesSceneChanges() const;

 private:
  friend class World;
  friend class Node;
  friend class Component;

  void attach(std::unique_ptr<Component> component);
  void refreshActiveInHierarchy();
  static bool isLive(const Component& component);

  World* m_world;
  HandleId m_handle;
  std::string m_name;
  std::string m_tag = "Untagged";
  Node m_node;
  std::vector<std::unique_ptr<Component>> m_components;
  bool m_activeSelf = true;
  bool m_activeInHierarchy = true;
  bool m_removalRequested = false;
  bool m_survivesSceneChanges = false;
  uint64_t m_sceneGeneration = 0;
  uint64_t m_creationIndex = 0;
};

}  // namespace sv
