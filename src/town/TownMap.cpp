#include "town/TownMap.h"

#include <algorithm>
#include <string>

#include "platform/ui/Rect.h"
#include "town/GamePlay.h"
#include "town/MissionKinds.h"

namespace sv {

void TownMap::onEnable() {
  GameTimeHold::onEnable();
  MarkCarriers();
}

void TownMap::Click_Close() {
  ReleaseTime();
  object().remove();
}

void TownMap::MarkCarriers() {
  Minimap* map = m_map.get();
  GamePlay* town = GamePlay::Instance();
  const Rect* rect = map ? map->object().get<Rect>() : nullptr;
  if (!map || !town || !rect || !(map->radius > 0.0f)) return;
  // The minimap's own projection: north-up, +X right, `radius` units to the edge of its face.
  const Vec2 size = rect->box().size();
  const float pixelsPerUnit = std::min(size.x, size.y) * 0.5f * Minimap::kFaceShare / map->radius;
  const Vec3 origin = map->center ? map->center->position() : map->fixedCenter;
  auto mark = [&](const NPCData& carrier) {
    const MissionKindInfo* kind = FindMissionKind(carrier.kind());
    if (!kind) return;
    const Vec3 at = carrier.node().position();
    const Vec2 offset(at.x - origin.x, -(at.z - origin.z));
    if (!(glm::dot(offset, offset) <= map->radius * map->radius)) return;
    SceneObject& sign = world().create(std::string("Map_") + kind->dumpName, &map->node());
    sign.add<Rect>().pin(Vec2(0.0f), Vec2(m_markSize), size * 0.5f + offset * pixelsPerUnit - Vec2(m_markSize * 0.5f));
    Image& picture = sign.add<Image>();
    picture.picture = kind->picture;
    picture.color = Color{1.0f, 1.0f, 1.0f, 1.0f};
  };
  for (const Ref<NPCData>& person : town->m_list_NPC)
    if (const NPCData* data = person.get()) mark(*data);
  if (const Node* pickups = town->m_parent_BookAndLightningMath.get())
    for (const Node* pickup : pickups->children())
      if (const NPCData* data = pickup->object().get<NPCData>(); data && !pickup->object().removalRequested()) mark(*data);
}

}  // namespace sv
