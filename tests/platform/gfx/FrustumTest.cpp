#include "platform/gfx/Frustum.h"

#include <gtest/gtest.h>

#include <random>

namespace sv::gfx {
namespace {

// A town camera: a little above the ground, looking ahead and down.
const Mat4 kViewProj = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 120.0f) *
                       glm::lookAtLH(Vec3(0, 4.6f, -8), Vec3(0, 1, 4), Vec3(0, 1, 0));

// A point inside the view: random normalized device coordinates taken back into the world.
Vec3 PointInView(std::mt19937& random) {
  std::uniform_real_distribution<float> ndc(-1.0f, 1.0f);
  const Vec4 world = glm::inverse(kViewProj) * Vec4(ndc(random), ndc(random), ndc(random), 1.0f);
  return Vec3(world) / world.w;
}

TEST(Frustum, SpheresAndSweptSpheresTouchOnlyFromInsideOrAcrossIt) {
  const Frustum view = Frustum::FromMatrix(kViewProj);
  EXPECT_TRUE(view.touchesSphere(Vec3(0, 1, 4), 0.1f));
  EXPECT_FALSE(view.touchesSphere(Vec3(0, 4.6f, -20), 1.0f)) << "behind the eye";
  EXPECT_TRUE(view.touchesSphere(Vec3(0, 4.6f, -20), 13.0f)) << "big enough to reach round the eye";
  EXPECT_FALSE(view.touchesCapsule(Vec3(-200, 0, 4), Vec3(-100, 0, 4), 1.0f)) << "far to the left";
  EXPECT_TRUE(view.touchesCapsule(Vec3(-200, 1, 4), Vec3(200, 1, 4), 0.1f)) << "straight across";
}

// What the shadow map relies on: a caster left out darkens no point the view can see.
TEST(Frustum, ACasterLeftOutOfTheShadowMapShadesNothingInView) {
  const Frustum view = Frustum::FromMatrix(kViewProj);
  const float floor = -0.2f, margin = 0.2f;
  std::mt19937 random(5);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f), along(0.0f, 40.0f), size(0.1f, 6.0f);
  for (int light = 0; light < 8; ++light) {
    const Vec3 travel = glm::normalize(Vec3(unit(random), -0.2f - std::fabs(unit(random)), unit(random)));
    int shading = 0;
    for (int i = 0; i < 3000; ++i) {
      // A point in view above the floor, and a caster somewhere up the sun's way from it (or from
      // a point within the margin of it): it shades the point, so it must be kept.
      Vec3 point = PointInView(random);
      if (point.y < floor) continue;
      const Vec3 nudge = glm::normalize(Vec3(unit(random), unit(random), unit(random)) + Vec3(1e-3f)) * margin;
      const float radius = size(random);
      const Vec3 center =
          point + nudge * std::fabs(unit(random)) - travel * along(random) +
          glm::normalize(Vec3(unit(random), unit(random), unit(random)) + Vec3(1e-3f)) * radius * std::fabs(unit(random));
      ++shading;
      ASSERT_TRUE(ShadowMayFallInside(view, center, radius, travel, floor, margin))
          << "caster at " << center.x << ", " << center.y << ", " << center.z << " r " << radius;
    }
    EXPECT_GT(shading, 1000);
  }

  // A caster whose shadow runs just outside the view's left side, closer to a point inside than
  // the lookups reach: kept.
  const Vec4 edge = glm::inverse(kViewProj) * Vec4(-0.999f, 0.0f, 0.5f, 1.0f);
  const Vec3 inside = Vec3(edge) / edge.w;
  const Vec3 left = view.planes[0].normal;
  ASSERT_GT(view.planes[0].distance(inside), 0.0f);
  const Vec3 beside = glm::normalize(Vec3(0, -1, 0) - left * glm::dot(Vec3(0, -1, 0), left));
  EXPECT_TRUE(ShadowMayFallInside(view, inside - beside * 10.0f - left * (1.0f + 0.5f * margin), 1.0f, beside, floor,
                                  margin));

  // Casters behind the eye with the sun behind them too are left out; so are the ones far to
  // the side. Light that travels level or up is never ruled out.
  const Vec3 forward = glm::normalize(Vec3(0.3f, -1.0f, 0.8f));
  EXPECT_FALSE(ShadowMayFallInside(view, Vec3(0, 1, -25), 1.0f, -forward * Vec3(1, -1, 1), floor, margin));
  EXPECT_FALSE(ShadowMayFallInside(view, Vec3(-60, 1, 4), 1.0f, forward, floor, margin));
  EXPECT_TRUE(ShadowMayFallInside(view, Vec3(-60, 1, 4), 1.0f, Vec3(1, 0, 0), floor, margin));
  EXPECT_TRUE(ShadowMayFallInside(view, Vec3(-60, 1, 4), 1.0f, Vec3(0.0f), floor, margin));
}

}  // namespace
}  // namespace sv::gfx
