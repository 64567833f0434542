#include "platform/gfx/ScreenCover.h"

#include <cmath>

namespace sv::gfx {

void ScreenCover::set(const std::vector<Box>& boxes, Vec2 framebufferPixels, const Mat4& viewProj, Vec2 focal,
                      float margin) {
  m_boxes.clear();
  m_viewProj = viewProj;
  m_focal = Vec2(std::fabs(focal.x), std::fabs(focal.y));
  if (!(framebufferPixels.x >= 1.0f) || !(framebufferPixels.y >= 1.0f)) return;
  for (const Box& box : boxes) {
    const Vec2 min = box.min + Vec2(margin), max = box.max - Vec2(margin);
    if (!(max.x > min.x) || !(max.y > min.y)) continue;
    // Pixels down from the top become device coordinates up from the bottom.
    m_boxes.push_back(Box{Vec2(min.x / framebufferPixels.x * 2.0f - 1.0f, 1.0f - max.y / framebufferPixels.y * 2.0f),
                          Vec2(max.x / framebufferPixels.x * 2.0f - 1.0f, 1.0f - min.y / framebufferPixels.y * 2.0f)});
  }
}

bool ScreenCover::hides(Vec3 center, float radius) const {
  if (m_boxes.empty()) return false;
  const Vec4 clip = m_viewProj * Vec4(center, 1.0f);
  const float depth = clip.w;
  const float nearest = depth - radius;
  if (!(nearest > 1e-4f)) return false;
  const Vec2 middle = Vec2(clip.x, clip.y) / depth;
  // A point p of the sphere moves x/w from the centre's by at most
  // r (w + |x|) / ((w - r) w) in view units, times the projection's scale: the sphere's
  // shadow on the screen lies within that of the centre's projection.
  const Vec2 reach = m_focal * radius / nearest * (Vec2(1.0f) + glm::abs(Vec2(clip.x, clip.y)) / (m_focal * depth));
  const Box spot{middle - reach, middle + reach};
  for (const Box& box : m_boxes)
    if (spot.min.x >= box.min.x && spot.max.x <= box.max.x && spot.min.y >= box.min.y && spot.max.y <= box.max.y)
      return true;
  return false;
}

}  // namespace sv::gfx
