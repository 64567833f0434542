#include "platform/gfx/FacingTriangles.h"

#include <algorithm>

namespace sv::gfx {
namespace {

// Triangles this close to edge-on are kept: rounding could wind them either way.
constexpr float kEdgeOn = 1e-4f;

void Add(size_t triangle, std::vector<uint32_t>& indices) {
  const auto first = static_cast<uint32_t>(triangle * 3);
  indices.insert(indices.end(), {first, first + 1, first + 2});
}

}  // namespace

void FacingTriangles::set(const std::vector<Vec3>& corners) {
  m_planes.clear();
  m_planes.reserve(corners.size() / 3);
  for (size_t i = 0; i + 2 < corners.size(); i += 3) {
    const Vec3 cross = glm::cross(corners[i + 1] - corners[i], corners[i + 2] - corners[i]);
    const float length = glm::length(cross);
    const Vec3 normal = length > 1e-12f ? cross / length : Vec3(0.0f);
    m_planes.push_back(Plane{normal, glm::dot(normal, corners[i])});
  }
}

void FacingTriangles::seenFrom(Vec3 eye, float slack, std::vector<uint32_t>& indices) const {
  indices.clear();
  // The eye's distance in front of the triangle's plane; within `slack` behind it, an eye moved
  // that far may come round to the front.
  const float least = -slack - kEdgeOn;
  for (size_t i = 0; i < m_planes.size(); ++i) {
    const Plane& plane = m_planes[i];
    const bool flat = plane.normal == Vec3(0.0f);
    if (flat || glm::dot(plane.normal, eye) - plane.offset > least) Add(i, indices);
  }
}

void FacingTriangles::backsLitBy(Vec3 travel, size_t count, std::vector<uint32_t>& indices) const {
  indices.clear();
  const float length = glm::length(travel);
  const Vec3 along = length > 1e-12f ? travel / length : Vec3(0.0f);
  count = std::min(count, m_planes.size());
  for (size_t i = 0; i < count; ++i) {
    const Vec3& normal = m_planes[i].normal;
    // The light comes from -travel: a face whose outward normal points along the light's
    // travel has its back to the light.
    if (normal == Vec3(0.0f) || glm::dot(normal, along) > -kEdgeOn) Add(i, indices);
  }
}

}  // namespace sv::gfx
