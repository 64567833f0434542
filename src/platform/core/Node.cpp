/*
 * Keeps a tree of nodes whose local placement is the stored truth and whose world placement is a
 * cache derived from it. Setters for world values convert them to local ones through the parent,
 * then mark the subtree stale; the next read recomputes from the topmost stale parent down.
 * Reparenting relinks both sides, can restore the old world placement, and finally lets the owning
 * object update its active state.
 */
#include "platform/core/Node.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace sv {

HandleId Node::handle() const { return m_owner->handle(); }

void Node::recompute() const {
  // The same arithmetic as walking up the parents each time, so cached and fresh agree exactly.
  const Mat4 local = glm::translate(Mat4(1.0f), m_localPosition) * glm::mat4_cast(m_localRotation) *
                     glm::scale(Mat4(1.0f), m_localScale);
  if (m_parent) {
    m_parent->refresh();
    m_worldMatrix = m_parent->m_worldMatrix * local;
    // The parent's full matrix applies its scale and rotation to the offset: a parent at x = 1
    // with scale 2 puts a child at local x = 3 at 1 + 2 * 3 = 7.
    m_worldPosition = Vec3(m_parent->m_worldMatrix * Vec4(m_localPosition, 1.0f));
    m_worldRotation = glm::normalize(m_parent->m_worldRotation * m_localRotation);
    // A plain product per axis, so the skew that a turned child gets under an unevenly scaled
    // parent shows in m_worldMatrix but not here.
    m_worldScale = m_parent->m_worldScale * m_localScale;
  } else {
    m_worldMatrix = local;
    m_worldPosition = m_localPosition;
    m_worldRotation = m_localRotation;
    m_worldScale = m_localScale;
  }
  m_stale = false;
}

void Node::invalidate() {
  if (m_stale) return;
  m_stale = true;
  for (Node* child : m_children) child->invalidate();
}

void Node::setPosition(Vec3 worldPosition) {
  m_localPosition =
      m_parent ? Vec3(glm::inverse(m_parent->worldMatrix()) * Vec4(worldPosition, 1.0f)) : worldPosition;
  invalidate();
}

void Node::setRotation(Quat worldRotation) {
  worldRotation = glm::normalize(worldRotation);
  // Solves parent * local = world for the local rotation; normalizing keeps rounding errors from
  // building up over repeated calls.
  m_localRotation = m_parent ? glm::normalize(glm::inverse(m_parent->rotation()) * worldRotation) : worldRotation;
  invalidate();
}

// The turn is multiplied on the left, so it acts in world axes, whereas rotate() multiplies on the
// right for the node's own. The axis may have any length except zero.
void Node::rotateAboutWorldAxis(Vec3 axis, float degrees) {
  setRotation(glm::angleAxis(glm::radians(degrees), glm::normalize(axis)) * rotation());
}

void Node::setParent(Node* parent, bool keepWorldPlacement) {
  if (parent == m_parent || parent == this) return;
  if (parent && parent->isDescendantOf(*this)) return;  // would make a loop
  // Read before relinking, because these getters refresh through whichever parent is linked at the
  // time.
  const Vec3 worldPosition = position();
  const Quat worldRotation = rotation();
  const Vec3 worldScale = lossyScale();
  if (m_parent) {
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  m_parent = parent;
  if (m_parent) m_parent->m_children.push_back(this);
  invalidate();
  if (keepWorldPlacement) {
    setPosition(worldPosition);
    setRotation(worldRotation);
    const Vec3 parentScale = m_parent ? m_parent->lossyScale() : Vec3(1.0f);
    // World scale 6 under a parent scale of 2 gives local 3. On an axis where the parent's scale
    // is 0 no local value can restore the old size, so the current one is kept.
    for (int axis = 0; axis < 3; ++axis)
      if (parentScale[axis] != 0.0f) m_localScale[axis] = worldScale[axis] / parentScale[axis];
    invalidate();
  }
  // Comes last, so that hooks run by a move under an inactive or active parent see the final
  // placement.
  m_owner->refreshActiveInHierarchy();
}

Node* Node::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return m_children[static_cast<size_t>(index)];
}

Node* Node::find(std::string_view name) const {
  for (Node* node : m_children)
    if (node->object().name() == name) return node;
  return nullptr;
}

int Node::siblingIndex() const {
  if (!m_parent) return 0;
  const auto& siblings = m_parent->m_children;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// Starts at the parent, so a node does not count as its own descendant; setParent tests that case
// separately.
bool Node::isDescendantOf(const Node& ancestor) const {
  for (const Node* node = m_parent; node; node = node->m_parent)
    if (node == &ancestor) return true;
  return false;
}

}  // namespace sv
