// The placement of an interface element, in reference pixels (a 1920 x 1080 screen, origin at
// the top left, y growing downward), relative to its parent element's box.
//
// The anchor box is the part of the parent between anchorMin and anchorMax (fractions). The
// element's size is the anchor box's size plus `size`; its pivot point (a fraction of its own
// box) sits at `position` from the anchor box's pivot point. Equal anchors give a fixed-size
// element pinned to a point of the parent; anchors 0 and 1 with size 0 fill the parent.
#pragma once

#include "platform/core/DataOnly.h"
#include "platform/core/World.h"

namespace sv {

struct Box {
  Vec2 min{0.0f};
  Vec2 max{0.0f};
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool contains(Vec2 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  }
};

class Rect : public DataOnly<Rect> {
 public:
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 position{0.0f};
  Vec2 size{100.0f};
  // Top-level elements draw in layer order, then in creation order; the ad panel uses a high one.
  int layer = 0;

  // Fixed size at a point of the parent: anchor (0..1 both ways), offset from it.
  Rect& pin(Vec2 anchor, Vec2 elementSize, Vec2 offset = Vec2(0.0f));
  // Fills the parent less the margins (left, top, right, bottom).
  Rect& fill(Vec4 margins = Vec4(0.0f));

  // The element's box in reference pixels. Walks up the parents: O(depth).
  Box box() const;
  // The nearest Rect above this one, or nullptr for a top-level element.
  Rect* parentRect() const;

 protected:
  // Makes the element known to the interface; a subclass that has its own calls this one.
  void onCreate() override;
};

}  // namespace sv
