// Placement of a scene object: local position, rotation and scale under a parent node.
// World placement is worked out from the parents' on first use and kept until this node or one
// above it moves, so reading it is O(1) while nothing moves (physics reads every collider's
// several times a frame). A move marks the node and everything below it stale: O(subtree).
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace sv {

class SceneObject;

class Node {
 public:
  explicit Node(SceneObject& owner) : m_owner(&owner) {}
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  SceneObject& object() const { return *m_owner; }
  HandleId handle() const;  // the handle of its object; a Ref<Node> dies with the object

  // Local placement, relative to the parent.
  Vec3 localPosition() const { return m_localPosition; }
  void setLocalPosition(Vec3 position) {
    m_localPosition = position;
    invalidate();
  }
  Quat localRotation() const { return m_localRotation; }
  void setLocalRotation(Quat rotation) {
    m_localRotation = glm::normalize(rotation);
    invalidate();
  }
  Vec3 localScale() const { return m_localScale; }
  void setLocalScale(Vec3 scale) {
    m_localScale = scale;
    invalidate();
  }
  Vec3 localEulerAngles() const { return EulerFromRotation(m_localRotation); }
  void setLocalEulerAngles(Vec3 degrees) {
    m_localRotation = RotationFromEuler(degrees);
    invalidate();
  }

  // World placement.
  Vec3 position() const {
    refresh();
    return m_worldPosition;
  }
  void setPosition(Vec3 worldPosition);
  Quat rotation() const {
    refresh();
    return m_worldRotation;
  }
  void setRotation(Quat worldRotation);
  Vec3 eulerAngles() const { return EulerFromRotation(rotation()); }
  void setEulerAngles(Vec3 degrees) { setRotation(RotationFromEuler(degrees)); }
  Vec3 lossyScale() const {
    refresh();
    return m_worldScale;
  }
  // translation * rotation * scale, parents included
  Mat4 worldMatrix() const {
    refresh();
    return m_worldMatrix;
  }

  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }

  // Turns about the node's own axes by Euler angles (degrees).
  void rotate(Vec3 eulerDegrees) { setLocalRotation(m_localRotation * RotationFromEuler(eulerDegrees)); }
  // Turns about a world axis through the node's own position.
  void rotateAboutWorldAxis(Vec3 axis, float degrees);

  Node* parent() const { return m_parent; }
  // keepWorldPlacement: the node stays where it is on screen; otherwise its local placement
  // is kept and it moves with the new parent.
  void setParent(Node* parent, bool keepWorldPlacement = true);
  int childCount() const { return static_cast<int>(m_children.size()); }
  // nullptr when out of range.
  Node* child(int index) const;
  // The first direct child whose object has this name, or nullptr.
  Node* find(std::string_view name) const;
  const std::vector<Node*>& children() const { return m_children; }
  int siblingIndex() const;
  bool isDescendantOf(const Node& ancestor) const;

 private:
  // Marks this node and everything below it stale. A stale node's descendants are all stale
  // (a node only turns fresh after its parent has), so the walk stops at one already stale.
  void invalidate();
  // Works out the world placement when stale, parents first.
  void refresh() const {
    if (m_stale) recompute();
  }
  void recompute() const;

  SceneObject* m_owner;
  Node* m_parent = nullptr;
  std::vector<Node*> m_children;
  Vec3 m_localPosition{0.0f};
  Quat m_localRotation = IdentityRotation();
  Vec3 m_localScale{1.0f};
  mutable Mat4 m_worldMatrix{1.0f};
  mutable Vec3 m_worldPosition{0.0f};
  mutable Quat m_worldRotation = IdentityRotation();
  mutable Vec3 m_worldScale{1.0f};
  mutable bool m_stale = true;
};

}  // namespace sv
