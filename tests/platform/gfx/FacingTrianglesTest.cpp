/*
 * Checks which triangles of a mesh may be skipped for an eye or a light. Meshes are flattened into
 * a list of corners, three to a triangle, handed over with set(); each query after that replaces
 * the contents of an index list with the triangles to draw. The box test compares the list's
 * length with counts worked out by hand, while the random scene projects what was left out and
 * checks its winding on screen.
 */
#include "platform/gfx/FacingTriangles.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/gfx/Meshes.h"

namespace sv::gfx {
namespace {

// The result needs no index list: triangle t is corners t * 3 to t * 3 + 2. The w of 1 lets the
// translation in place act on the points.
std::vector<Vec3> Corners(Shape shape, int segments, const Mat4& place) {
  std::vector<Vec3> corners;
  for (const MeshVertex& v : BuildMesh(shape, segments)) corners.push_back(Vec3(place * Vec4(v.position, 1.0f)));
  return corners;
}

// Twice the signed area of a triangle in window space (y up): positive when it winds
// counter-clockwise there.
float WindowArea(const Mat4& viewProj, const Vec3* corner, bool& inFront) {
  Vec2 at[3];
  inFront = true;
  for (int i = 0; i < 3; ++i) {
    const Vec4 clip = viewProj * Vec4(corner[i], 1.0f);
    // Dividing by w means nothing for a corner at or behind the eye, so one such corner clears
    // inFront for the whole triangle and the caller must then ignore the area.
    inFront = inFront && clip.w > 0.05f;
    at[i] = Vec2(clip) / clip.w;
  }
  return (at[1].x - at[0].x) * (at[2].y - at[0].y) - (at[2].x - at[0].x) * (at[1].y - at[0].y);
}

// A triple is told by its first entry alone: triangle 5 is listed if some triple starts with 15.
// This relies on a triangle's corners keeping their stored order.
bool Listed(const std::vector<uint32_t>& indices, size_t triangle) {
  for (size_t i = 0; i < indices.size(); i += 3)
    if (indices[i] == triangle * 3) return true;
  return false;
}

TEST(FacingTriangles, ABoxSeenFromBesideItKeepsTheFacesThatCanTurnTowardsTheEye) {
  FacingTriangles facing;
  facing.set(Corners(Shape::Box, 0, Mat4(1.0f)));
  ASSERT_EQ(facing.triangleCount(), 12u);
  struct Case {
    Vec3 eye;
    float slack;
    size_t faces;
    const char* what;
  };
  // From (10, 0, 0) the eye is behind the planes of the top, bottom and ends by less than 0.6, so
  // that slack brings them in; the far side's plane is more than 10 away and needs the slack of
  // 20.
  const Case cases[] = {
      {{10, 0, 0}, 0.0f, 1, "level with its middle: only the near side"},
      {{10, 3, 0}, 0.0f, 2, "from above the side: the side and the top"},
      {{10, 3, 4}, 0.0f, 3, "from a corner above: three faces"},
      {{10, 0, 0}, 0.6f, 5, "slack past the top, bottom and two ends: all but the far side"},
      {{10, 0, 0}, 20.0f, 6, "slack past the far side too"},
      {{0, 0.2f, 0}, 0.0f, 0, "from inside it shows only its backs"},
  };
  std::vector<uint32_t> indices;
  for (const Case& c : cases) {
    facing.seenFrom(c.eye, c.slack, indices);
    EXPECT_EQ(indices.size(), c.faces * 6) << c.what;
  }
  facing.backsLitBy(Vec3(1, -1, 1), 12, indices);
  EXPECT_EQ(indices.size(), 18u) << "a light from above a corner sees the backs of the three faces away from it";
  facing.backsLitBy(Vec3(1, -1, 1), 4, indices);
  EXPECT_EQ(indices.size(), 6u) << "of the first two faces (-z and +z), the one at +z";
  facing.backsLitBy(Vec3(0, -1, 0), 12, indices);
  EXPECT_EQ(indices.size(), 30u) << "straight down: the bottom, and the four sides edge-on to the light";
}

// The property the renderer relies on: a triangle left out is one the GPU would cull from
// every eye within the slack, under the lit pass's own projection (left-handed view, outward
// faces clockwise on screen) and the shadow map's (right-handed, drawing back faces).
TEST(FacingTriangles, WhatIsLeftOutFacesAwayUnderTheRealProjections) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f), size(0.3f, 4.0f);
  std::vector<Vec3> corners;
  for (int part = 0; part < 40; ++part) {
    const Shape shapes[] = {Shape::Box, Shape::Sphere, Shape::Cylinder, Shape::Cone, Shape::Wedge};
    // Points are scaled first, then turned, then moved. The scales stay positive because mirroring
    // a part would reverse its winding, and the axis has a y of 1, so it can be normalized.
    Mat4 place = glm::translate(Mat4(1.0f), Vec3(unit(random), unit(random) * 0.2f, unit(random)) * 20.0f);
    place = glm::rotate(place, unit(random) * 3.2f, glm::normalize(Vec3(unit(random), 1.0f, unit(random))));
    place = glm::scale(place, Vec3(size(random), size(random), size(random)));
    const std::vector<Vec3> more = Corners(shapes[part % 5], 8 + part % 7, place);
    corners.insert(corners.end(), more.begin(), more.end());
  }
  FacingTriangles facing;
  facing.set(corners);
  const Mat4 proj = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 300.0f);
  std::vector<uint32_t> indices;
  size_t leftOut = 0, looked = 0;
  for (int view = 0; view < 60; ++view) {
    const Vec3 eye = Vec3(unit(random) * 30.0f, 2.0f + 10.0f * std::fabs(unit(random)), unit(random) * 30.0f);
    const float slack = view % 3 == 0 ? 0.0f : 0.5f;
    facing.seenFrom(eye, slack, indices);
    leftOut += facing.triangleCount() - indices.size() / 3;
    for (int moved = 0; moved < 4; ++moved) {
      Vec3 step(unit(random), unit(random), unit(random));
      // Stays just within the slack, 0.495 of 0.5, clear of rounding at the limit. With no slack
      // the moved eyes fall on the eye itself.
      const Vec3 from = eye + (moved == 0 ? Vec3(0.0f) : glm::normalize(step) * slack * 0.99f);
      for (const Vec3 target : {Vec3(0.0f), corners[size_t(view) * 3]}) {
        if (glm::length(target - from) < 1e-3f) continue;
        const Mat4 viewProj = proj * glm::lookAtLH(from, target, Vec3(0, 1, 0));
        for (size_t t = 0; t < facing.triangleCount(); ++t) {
          if (Listed(indices, t)) continue;
          bool inFront = false;
          const float area = WindowArea(viewProj, &corners[t * 3], inFront);
          if (!inFront) continue;
          ++looked;
          // A triangle facing the eye has a negative area here, so one left out must not go below
          // zero, bar rounding.
          ASSERT_GE(area, -1e-6f) << "triangle " << t << " left out but facing the eye (" << from.x << ", " << from.y
                                  << ", " << from.z << ")";
        }
      }
    }
  }
  // Listing all the triangles would pass the loop above with nothing tested, so a fair share must
  // have been left out.
  EXPECT_GT(leftOut, facing.triangleCount() * 60 * 2 / 5) << "about half face away from any eye";
  EXPECT_GT(looked, 1000u);

  for (int light = 0; light < 20; ++light) {
    const Vec3 travel = glm::normalize(Vec3(unit(random), -0.3f - std::fabs(unit(random)), unit(random)));
    facing.backsLitBy(travel, facing.triangleCount(), indices);
    EXPECT_LT(indices.size() / 3, facing.triangleCount() * 3 / 5);
    const Mat4 lightView = glm::lookAtRH(Vec3(0.0f), travel, Vec3(0, 1, 0));
    // An orthographic projection keeps w at 1, so inFront needs no check below.
    const Mat4 lightProj = glm::orthoRH_NO(-40.0f, 40.0f, -40.0f, 40.0f, -100.0f, 100.0f);
    for (size_t t = 0; t < facing.triangleCount(); ++t) {
      if (Listed(indices, t)) continue;
      bool inFront = false;
      // Outward faces wind counter-clockwise in the light's view and are culled as front faces.
      ASSERT_GE(WindowArea(lightProj * lightView, &corners[t * 3], inFront), -1e-6f) << "triangle " << t;
    }
  }
}

}  // namespace
}  // namespace sv::gfx
