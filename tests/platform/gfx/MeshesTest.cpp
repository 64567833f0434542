#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/gfx/Meshes.h"

namespace sv::gfx {
namespace {

struct MeshCase {
  const char* name;
  Shape shape;
  int segments;
  float aspect;
};

const MeshCase kCases[] = {
    {"Box", Shape::Box, 12, 1.0f},           {"Sphere", Shape::Sphere, 12, 1.0f},
    {"CoarseSphere", Shape::Sphere, 5, 1.0f}, {"Cylinder", Shape::Cylinder, 7, 1.0f},
    {"Cone", Shape::Cone, 8, 1.0f},           {"Capsule", Shape::Capsule, 12, 2.5f},
    {"RoundCapsule", Shape::Capsule, 10, 1.0f}, {"Wedge", Shape::Wedge, 12, 1.0f},
    {"Disc", Shape::Disc, 16, 1.0f},
};

using Point = std::tuple<float, float, float>;
Point Key(Vec3 v) { return {v.x, v.y, v.z}; }

// Every face must be seen from outside: the renderer culls the other side, so a face wound the
// wrong way is a hole in the model, and a normal that disagrees with its winding lights the
// face as if it looked the other way.
TEST(Meshes, EveryShapeIsClosedFilledAndWoundOutward) {
  for (const MeshCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::vector<MeshVertex> mesh = BuildMesh(c.shape, c.segments, c.aspect);
    ASSERT_FALSE(mesh.empty());
    ASSERT_EQ(mesh.size() % 3, 0u);

    Vec3 low(1e9f), high(-1e9f), mean(0.0f);
    for (const MeshVertex& v : mesh) {
      low = glm::min(low, v.position);
      high = glm::max(high, v.position);
      mean += v.position;
    }
    mean /= static_cast<float>(mesh.size());
    // The shape fills the unit box: it reaches each face of it and never pokes out.
    const float flatHeight = c.shape == Shape::Disc ? 0.0f : 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
      const float reach = axis == 1 ? flatHeight : 0.5f;
      // Round shapes reach their widest only at corners that lie on the axis, which an odd
      // segment count misses by up to half a segment's turn.
      const bool exact = c.shape == Shape::Box || c.shape == Shape::Wedge || axis == 1;
      const float slack = exact ? 1e-5f : 0.5f - 0.5f * std::cos(3.1416f / c.segments) + 1e-5f;
      EXPECT_NEAR(high[axis], reach, slack) << "axis " << axis;
      EXPECT_NEAR(low[axis], -reach, slack) << "axis " << axis;
    }

    std::map<std::pair<Point, Point>, int> edges;
    int up = 0, down = 0;
    for (size_t i = 0; i < mesh.size(); i += 3) {
      const Vec3 a = mesh[i].position, b = mesh[i + 1].position, cc = mesh[i + 2].position;
      const Vec3 wound = glm::normalize(glm::cross(b - a, cc - a));
      for (size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(glm::length(mesh[i + k].normal), 1.0f, 1e-4f);
        EXPECT_GT(glm::dot(mesh[i + k].normal, wound), 0.999f) << "triangle " << i / 3;
      }
      if (c.shape == Shape::Disc) {
        (wound.y > 0.999f ? up : down) += wound.y > 0.999f || wound.y < -0.999f ? 1 : 0;
      } else {
        // Every shape is convex, so a face seen from outside looks away from its inside.
        const Vec3 centroid = (a + b + cc) / 3.0f;
        EXPECT_GT(glm::dot(wound, centroid - mean), 0.0f) << "triangle " << i / 3 << " faces inwards";
      }
      ++edges[{Key(a), Key(b)}];
      ++edges[{Key(b), Key(cc)}];
      ++edges[{Key(cc), Key(a)}];
    }
    if (c.shape == Shape::Disc) {
      // A plate with a face up and a face down: its two sides share the spokes, so it is not a
      // solid with paired edges.
      EXPECT_EQ(up, down);
      EXPECT_EQ(up + down, static_cast<int>(mesh.size() / 3));
      continue;
    }
    // Watertight: each edge is walked once each way, by the two faces that share it.
    for (const auto& [edge, count] : edges) {
      EXPECT_EQ(count, 1) << "an edge is used twice in one direction";
      auto reverse = edges.find({edge.second, edge.first});
      EXPECT_TRUE(reverse != edges.end() && reverse->second == 1) << "an edge has no face on its other side";
    }
  }
}

// A capsule keeps round caps when its Model stretches it: once scaled to its aspect, every
// corner lies half a width from the core line between the caps' centres.
TEST(Meshes, CapsuleCapsStayRoundWhenStretchedToItsAspect) {
  for (float aspect : {1.5f, 2.0f, 4.0f}) {
    SCOPED_TRACE(aspect);
    for (const MeshVertex& v : BuildMesh(Shape::Capsule, 12, aspect)) {
      const Vec3 p(v.position.x, v.position.y * aspect, v.position.z);
      const float coreHalf = 0.5f * aspect - 0.5f;
      const Vec3 onCore(0.0f, std::fmax(-coreHalf, std::fmin(coreHalf, p.y)), 0.0f);
      const float distance = glm::length(p - onCore);
      // Corners lie on the round surface; only ring corners on the axis are exactly at 0.5.
      EXPECT_LE(distance, 0.5f + 1e-4f);
      EXPECT_GE(distance, 0.0f);
      if (std::fabs(p.y) > coreHalf + 1e-4f || std::fabs(std::fabs(p.y) - coreHalf) < 1e-4f) {
        EXPECT_NEAR(distance, 0.5f, 1e-4f);
      }
    }
  }
}

TEST(Meshes, SegmentCountsOutsideTheRangeAreClamped) {
  struct Row {
    int asked, used;
  };
  for (const Row& row : {Row{-5, 3}, Row{0, 3}, Row{3, 3}, Row{12, 12}, Row{64, 64}, Row{100000, 64}}) {
    EXPECT_EQ(ClampSegments(row.asked), row.used) << row.asked;
    EXPECT_EQ(BuildMesh(Shape::Cylinder, row.asked).size(), BuildMesh(Shape::Cylinder, row.used).size()) << row.asked;
  }
}

}  // namespace
}  // namespace sv::gfx
