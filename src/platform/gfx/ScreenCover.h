// What of the 3D scene the interface hides: the boxes its opaque faces cover (see
// InterfaceBatch::opaqueBoxes). A part whose every pixel would land inside one of them need not
// be drawn at all, which saves its vertices as well as its pixels; its shadow still falls.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace sv::gfx {

class ScreenCover {
 public:
  // `boxes`: framebuffer pixels, origin top left, y down. `viewProj` = projection * view of a
  // projection without skew or off-centre terms, whose w is the distance along the view;
  // `focal` its scales (projection[0][0], projection[1][1]). `margin`: pixels left out all
  // round each box.
  void set(const std::vector<Box>& boxes, Vec2 framebufferPixels, const Mat4& viewProj, Vec2 focal, float margin);
  bool empty() const { return m_boxes.empty(); }
  // True only when every point of the sphere projects inside one box: a sphere reaching behind
  // the eye is never hidden.
  bool hides(Vec3 center, float radius) const;

 private:
  std::vector<Box> m_boxes;  // in normalized device coordinates, y up
  Mat4 m_viewProj{1.0f};
  Vec2 m_focal{1.0f};
};

}  // namespace sv::gfx
