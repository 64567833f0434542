/*
 * Turns a clip matrix into six inward-facing planes and rejects spheres and swept spheres that lie
 * wholly beyond one of them; the shadow test becomes such a sweep.
 */
#include "platform/gfx/Frustum.h"

#include <algorithm>

namespace sv::gfx {

Frustum Frustum::FromMatrix(const Mat4& m) {
  Frustum f;
  // Matrices index by column, then row, so each row is gathered across the columns.
  const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  const Vec4 rows[6] = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  for (int i = 0; i < 6; ++i) {
    const float length = glm::length(Vec3(rows[i]));
    f.planes[i] = Plane{Vec3(rows[i]) / length, rows[i].w / length};
  }
  return f;
}

bool Frustum::touchesSphere(Vec3 center, float radius) const {
  for (const Plane& plane : planes)
    if (plane.distance(center) < -radius) return false;
  return true;
}

bool Frustum::touchesCapsule(Vec3 from, Vec3 to, float radius) const {
  // Outside when both ends lie beyond one plane (the segment between them does too).
  for (const Plane& plane : planes)
    if (plane.distance(from) < -radius && plane.distance(to) < -radius) return false;
  return true;
}

bool ShadowMayFallInside(const Frustum& view, Vec3 center, float radius, Vec3 travel, float floor, float margin) {
  const float length = glm::length(travel);
  // Without a clearly descending direction the sweep has no end, so the caster is kept.
  if (length < 1e-6f) return true;
  const Vec3 along = travel / length;
  if (along.y > -1e-3f) return true;
  // Far enough that the sphere's top has gone below the floor.
  const float reach = std::max(0.0f, (center.y + radius - floor) / -along.y);
  // A center at height 5, radius 1, floor 0 and along.y of -0.5 give a reach of 12.
  return view.touchesCapsule(center, center + along * reach, radius + margin);
}

}  // namespace sv::gfx
