/*
 * Turns tagged objects and individually tracked nodes into blips placed in the element's own
 * pixels. `blips` computes the scale and origin once, then sends tag entries and after them marks
 * through the same placing step, which drops whatever lies outside the circle. Tag entries without
 * a parent share the list from `scanned`, so several of them cost one pass over the world's
 * objects per frame.
 */
#include "platform/ui/Minimap.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ui/Rect.h"

namespace sv {
namespace {

// A tag entry given a parent keeps to that parent even once it is gone (then it shows nothing),
// rather than falling back to the whole world.
bool WorldWide(const MinimapTag& entry) { return entry.parent.id() == HandleId{}; }

}  // namespace

Minimap& Minimap::track(Ref<Node> node, Color color, float size, BlipKind kind) {
  marks.push_back(MinimapMark{node, color, size, kind});
  return *this;
}

Minimap& Minimap::showTagged(std::string tag, Color color, float size, Ref<Node> parent) {
  tags.push_back(MinimapTag{std::move(tag), color, size, parent});
  return *this;
}

// The list is reused while both the frame number and the set of wanted tags are unchanged; adding
// a new tag mid-frame forces a new scan. An object created after the scan can therefore wait until
// the next frame to appear.
const std::vector<Ref<SceneObject>>& Minimap::scanned() const {
  std::vector<std::string> wanted;
  for (const MinimapTag& entry : tags)
    if (WorldWide(entry) && std::find(wanted.begin(), wanted.end(), entry.tag) == wanted.end())
      wanted.push_back(entry.tag);
  const uint64_t frame = world().frameCount();
  if (frame == m_scannedFrame && wanted == m_scannedTags) return m_scanned;
  m_scannedFrame = frame;
  m_scannedTags = std::move(wanted);
  m_scanned.clear();
  if (m_scannedTags.empty()) return m_scanned;
  for (SceneObject* object : world().objects())
    if (std::find(m_scannedTags.begin(), m_scannedTags.end(), object->tag()) != m_scannedTags.end())
      m_scanned.emplace_back(object);
  return m_scanned;
}

std::vector<Blip> Minimap::blips() const {
  std::vector<Blip> out;
  const Rect* rect = object().get<Rect>();
  if (!rect || !(radius > 0.0f)) return out;
  const Vec2 size = rect->box().size();
  const Vec2 middle = size * 0.5f;
  const float faceRadius = std::min(size.x, size.y) * 0.5f * kFaceShare;
  if (!(faceRadius > 0.0f)) return out;
  // With a face radius of 90 pixels and a `radius` of 45, this is 2: an object 10 units along +X
  // and 5 along +Z lands 20 pixels right of the middle and 10 above it.
  const float pixelsPerUnit = faceRadius / radius;
  const Node* followed = center.get();
  const Vec3 origin = followed ? followed->position() : fixedCenter;

  // North-up: +X right, +Z up the element (y down). False when outside the circle.
  auto place = [&](Vec3 world, Vec2& at) {
    const Vec2 offset(world.x - origin.x, -(world.z - origin.z));
    if (!(glm::dot(offset, offset) <= radius * radius)) return false;  // also drops NaN positions
    at = middle + offset * pixelsPerUnit;
    return true;
  };
  auto add = [&](const Node& node, Color color, float across, BlipKind kind) {
    Blip blip;
    if (!place(node.position(), blip.position)) return;
    blip.size = across;
    blip.color = color;
    blip.kind = kind;
    if (kind == BlipKind::Arrow) {
      const Vec3 facing = node.forward();
      // A node facing straight up or down has no heading on the map, so the blip keeps its default
      // angle. Otherwise +Z gives 0 and +X a quarter turn.
      if (std::abs(facing.x) + std::abs(facing.z) > 1e-5f) blip.angle = std::atan2(facing.x, facing.z);
    }
    out.push_back(blip);
  };

  for (const MinimapTag& entry : tags) {
    auto consider = [&](const SceneObject& candidate) {
      // The tag is compared again because the scanned list mixes the objects of all world-wide
      // entries, and an object may have changed since the scan.
      if (!candidate.removalRequested() && candidate.activeInHierarchy() && candidate.tag() == entry.tag)
        add(candidate.node(), entry.color, entry.size, BlipKind::Dot);
    };
    if (!WorldWide(entry)) {
      // Looks at direct children only, not deeper descendants.
      if (const Node* parent = entry.parent.get())
        for (const Node* child : parent->children()) consider(child->object());
    } else {
      for (const Ref<SceneObject>& ref : scanned())
        if (const SceneObject* candidate = ref.get()) consider(*candidate);
    }
  }
  for (const MinimapMark& mark : marks)
    if (const Node* node = mark.node.get()) add(*node, mark.color, mark.size, mark.kind);
  return out;
}

}  // namespace sv
