// The volume a camera or a light sees, as six planes, and the tests the renderer culls with (no
// GL here, so they are tested headless). Every test errs on the side of "touches".
#pragma once

#include "platform/core/Math.h"

namespace sv::gfx {

struct Plane {
  Vec3 normal;  // unit length, pointing inside
  float offset;
  float distance(Vec3 point) const { return glm::dot(normal, point) + offset; }
};

struct Frustum {
  Plane planes[6];

  // From a clip matrix (projection * view): a point is inside when every plane gives a
  // non-negative distance.
  static Frustum FromMatrix(const Mat4& m);
  bool touchesSphere(Vec3 center, float radius) const;
  // The sphere of `radius` swept from `from` to `to`.
  bool touchesCapsule(Vec3 from, Vec3 to, float radius) const;
};

// Whether a shadow caster inside the sphere may darken anything inside `view`: its shadow runs
// from it along the light's `travel` (a direction) down to `floor`, the lowest point of anything
// drawn, and `margin` widens it by what the shadow lookups reach around a point (filtering, the
// offset against acne). Light travelling level or upwards could reach anywhere.
bool ShadowMayFallInside(const Frustum& view, Vec3 center, float radius, Vec3 travel, float floor, float margin);

}  // namespace sv::gfx
