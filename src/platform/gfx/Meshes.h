// The procedural low-poly shapes a Model can be, as plain triangle lists (no GL here, so the
// geometry is tested headless). Every face is flat: its three corners carry the face's normal.
//
// Each shape fills the unit box [-0.5, 0.5]^3 (a Model's size stretches it):
//   Box       the whole box.
//   Sphere    radius 0.5, `segments` around and segments/2 bands from pole to pole.
//   Cylinder  radius 0.5 round the Y axis, from y = -0.5 to 0.5, capped.
//   Cone      base of radius 0.5 at y = -0.5, tip at (0, 0.5, 0).
//   Capsule   round the Y axis: half spheres on a cylinder. Its caps stay round when stretched
//             to `aspect` = height / width (a capsule twice as tall as wide has aspect 2), so
//             the mesh depends on the aspect as well; below 1 it is a sphere squashed to fit.
//   Wedge     a ramp: the full bottom and the full back face (z = -0.5), the slope running
//             from the top of the back down to the front bottom edge (z = 0.5). Two wedges
//             back to back make a gable roof.
//   Disc      a flat round plate at y = 0 seen from above and below (height is ignored).
// Triangles wind counter-clockwise about their outward normal: normal = cross(b - a, c - a).
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Model.h"

namespace sv::gfx {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
};

// Fewer than 3 or more than 64 segments are clamped; the capsule's aspect is at least 0.
// Three vertices per triangle.
std::vector<MeshVertex> BuildMesh(Shape shape, int segments, float aspect = 1.0f);

// The segment count BuildMesh really uses for a requested one.
int ClampSegments(int segments);

}  // namespace sv::gfx
