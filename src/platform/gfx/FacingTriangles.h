// Which triangles of a still batch can show their front. About half of a town's faces look away
// from the eye at any moment (the far side of every house and tree), and a software rasterizer
// shades every corner it is sent before it finds that out; leaving those triangles out of the
// draw saves that work and changes no pixel. The same holds for the shadow map, which draws
// only the faces a light looks at from behind.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace sv::gfx {

class FacingTriangles {
 public:
  // `corners`: three a triangle, in world space, counter-clockwise about the outward normal
  // (the winding the meshes are built with).
  void set(const std::vector<Vec3>& corners);
  size_t triangleCount() const { return m_planes.size(); }

  // Fills `indices` (three a triangle, in the given order) with every triangle whose front can
  // be seen from some point within `slack` of `eye`: the list stays right while the eye moves
  // less than that.
  void seenFrom(Vec3 eye, float slack, std::vector<uint32_t>& indices) const;
  // Fills `indices` with those among the first `count` triangles whose back faces a light
  // travelling along `travel` (a direction): what a shadow map drawing back faces keeps. Faces
  // edge-on to the light are kept.
  void backsLitBy(Vec3 travel, size_t count, std::vector<uint32_t>& indices) const;

 private:
  struct Plane {
    Vec3 normal;   // unit length; zero for a triangle without area, which is always kept
    float offset;  // normal . corner
  };
  std::vector<Plane> m_planes;
};

}  // namespace sv::gfx
