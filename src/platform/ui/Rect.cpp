#include "platform/ui/Rect.h"

#include "platform/ui/Interface.h"

namespace sv {

Rect& Rect::pin(Vec2 anchor, Vec2 elementSize, Vec2 offset) {
  anchorMin = anchorMax = pivot = anchor;
  size = elementSize;
  position = offset;
  return *this;
}

Rect& Rect::fill(Vec4 margins) {
  anchorMin = Vec2(0.0f);
  anchorMax = Vec2(1.0f);
  pivot = Vec2(0.5f);
  // left, top, right, bottom: the box shrinks by both margins and its centre shifts by half
  // their difference.
  size = Vec2(-(margins.x + margins.z), -(margins.y + margins.w));
  position = Vec2((margins.x - margins.z) * 0.5f, (margins.y - margins.w) * 0.5f);
  return *this;
}

void Rect::onCreate() { world().service<Interface>().track(*this); }

Rect* Rect::parentRect() const {
  for (Node* up = node().parent(); up; up = up->parent())
    if (Rect* rect = up->object().get<Rect>()) return rect;
  return nullptr;
}

Box Rect::box() const {
  Box parent;
  if (Rect* above = parentRect())
    parent = above->box();
  else
    parent = world().service<Interface>().safeArea();
  const Vec2 anchorLow = parent.min + parent.size() * anchorMin;
  const Vec2 anchorHigh = parent.min + parent.size() * anchorMax;
  const Vec2 total = (anchorHigh - anchorLow) + size;
  const Vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * pivot + position;
  Box result;
  result.min = pivotPoint - total * pivot;
  result.max = result.min + total;
  return result;
}

}  // namespace sv
