#include "platform/gfx/Meshes.h"

#include <algorithm>
#include <cmath>

namespace sv::gfx {
namespace {

constexpr float kPi = 3.14159265358979f;

class MeshWriter {
 public:
  explicit MeshWriter(std::vector<MeshVertex>& out) : m_out(out) {}

  // Skips triangles with no area (the poles of a band that has shrunk to a point).
  void triangle(Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 n = glm::cross(b - a, c - a);
    const float length = glm::length(n);
    if (length < 1e-9f) return;
    const Vec3 normal = n / length;
    m_out.push_back({a, normal});
    m_out.push_back({b, normal});
    m_out.push_back({c, normal});
  }
  // a, b, c, d counter-clockwise about the outward side; a quad that is not flat is split
  // into two faces, each with its own normal.
  void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    triangle(a, b, c);
    triangle(a, c, d);
  }

 private:
  std::vector<MeshVertex>& m_out;
};

Vec3 OnCircle(int index, int segments, float radius, float y) {
  const float angle = 2.0f * kPi * static_cast<float>(index % segments) / static_cast<float>(segments);
  return Vec3(radius * std::cos(angle), y, radius * std::sin(angle));
}

void Box(MeshWriter& w) {
  const float h = 0.5f;
  const Vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                     {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
  w.quad(p[0], p[3], p[2], p[1]);  // back   (-z)
  w.quad(p[4], p[5], p[6], p[7]);  // front  (+z)
  w.quad(p[0], p[4], p[7], p[3]);  // left   (-x)
  w.quad(p[1], p[2], p[6], p[5]);  // right  (+x)
  w.quad(p[3], p[7], p[6], p[2]);  // top    (+y)
  w.quad(p[0], p[1], p[5], p[4]);  // bottom (-y)
}

// A fan closing a ring at height y; facing up or down.
void Cap(MeshWriter& w, int segments, float radius, float y, bool facingUp) {
  const Vec3 center(0.0f, y, 0.0f);
  for (int i = 0; i < segments; ++i) {
    const Vec3 a = OnCircle(i, segments, radius, y);
    const Vec3 b = OnCircle(i + 1, segments, radius, y);
    // Angles grow from +x towards +z, which runs clockwise seen from above.
    if (facingUp)
      w.triangle(center, b, a);
    else
      w.triangle(center, a, b);
  }
}

// A band between two rings (lower ring at y0 with radius r0, upper at y1 with r1).
void Band(MeshWriter& w, int segments, float r0, float y0, float r1, float y1) {
  for (int i = 0; i < segments; ++i) {
    const Vec3 a = OnCircle(i, segments, r0, y0);
    const Vec3 b = OnCircle(i + 1, segments, r0, y0);
    const Vec3 c = OnCircle(i + 1, segments, r1, y1);
    const Vec3 d = OnCircle(i, segments, r1, y1);
    w.quad(a, d, c, b);
  }
}

// A ring of a sphere of radius 0.5 split into `bands` from the south pole (ring 0) up: exact at
// the poles and the equator, so neighbouring bands and a capsule's middle share their corners.
void SphereRing(int ring, int bands, float& radius, float& y) {
  if (ring <= 0 || ring >= bands) {
    radius = 0.0f;
    y = ring <= 0 ? -0.5f : 0.5f;
  } else if (2 * ring == bands) {
    radius = 0.5f;
    y = 0.0f;
  } else {
    const float angle = -0.5f * kPi + kPi * static_cast<float>(ring) / static_cast<float>(bands);
    radius = 0.5f * std::cos(angle);
    y = 0.5f * std::sin(angle);
  }
}

// Bands firstBand..endBand-1 of that sphere, its heights scaled by `yScale` and shifted by
// `yOffset` (the two halves of a capsule use a part of it each).
void SphereBands(MeshWriter& w, int segments, int bands, int firstBand, int endBand, float yScale,
                 float yOffset) {
  for (int band = firstBand; band < endBand; ++band) {
    float r0, y0, r1, y1;
    SphereRing(band, bands, r0, y0);
    SphereRing(band + 1, bands, r1, y1);
    Band(w, segments, r0, y0 * yScale + yOffset, r1, y1 * yScale + yOffset);
  }
}

int SphereBandCount(int segments) { return std::max(2, segments / 2); }

void Capsule(MeshWriter& w, int segments, float aspect) {
  int bands = SphereBandCount(segments);
  if (bands % 2) ++bands;  // an even count puts a ring on the equator, where the halves part
  if (aspect <= 1.0f) {
    SphereBands(w, segments, bands, 0, bands, 1.0f, 0.0f);
    return;
  }
  // In unit space the caps are squashed by 1 / aspect so that stretching brings them round.
  const float capScale = 1.0f / aspect;
  const float halfMiddle = 0.5f - 0.5f * capScale;
  SphereBands(w, segments, bands, 0, bands / 2, capScale, -halfMiddle);
  Band(w, segments, 0.5f, -halfMiddle, 0.5f, halfMiddle);
  SphereBands(w, segments, bands, bands / 2, bands, capScale, halfMiddle);
}

void Wedge(MeshWriter& w) {
  const float h = 0.5f;
  const Vec3 backBottomLeft(-h, -h, -h), backBottomRight(h, -h, -h);
  const Vec3 backTopLeft(-h, h, -h), backTopRight(h, h, -h);
  const Vec3 frontLeft(-h, -h, h), frontRight(h, -h, h);
  w.quad(backBottomLeft, backTopLeft, backTopRight, backBottomRight);  // back
  w.quad(backBottomLeft, backBottomRight, frontRight, frontLeft);      // bottom
  w.quad(backTopLeft, frontLeft, frontRight, backTopRight);            // slope
  w.triangle(backBottomLeft, frontLeft, backTopLeft);                  // left side
  w.triangle(backBottomRight, backTopRight, frontRight);               // right side
}

}  // namespace

int ClampSegments(int segments) { return std::clamp(segments, 3, 64); }

std::vector<MeshVertex> BuildMesh(Shape shape, int segments, float aspect) {
  segments = ClampSegments(segments);
  std::vector<MeshVertex> vertices;
  MeshWriter w(vertices);
  switch (shape) {
    case Shape::Box:
      Box(w);
      break;
    case Shape::Sphere: {
      const int bands = SphereBandCount(segments);
      SphereBands(w, segments, bands, 0, bands, 1.0f, 0.0f);
      break;
    }
    case Shape::Cylinder:
      Band(w, segments, 0.5f, -0.5f, 0.5f, 0.5f);
      Cap(w, segments, 0.5f, 0.5f, true);
      Cap(w, segments, 0.5f, -0.5f, false);
      break;
    case Shape::Cone:
      for (int i = 0; i < segments; ++i)
        w.triangle(OnCircle(i, segments, 0.5f, -0.5f), Vec3(0.0f, 0.5f, 0.0f),
                   OnCircle(i + 1, segments, 0.5f, -0.5f));
      Cap(w, segments, 0.5f, -0.5f, false);
      break;
    case Shape::Capsule:
      Capsule(w, segments, std::max(aspect, 0.0f));
      break;
    case Shape::Wedge:
      Wedge(w);
      break;
    case Shape::Disc:
      Cap(w, segments, 0.5f, 0.0f, true);
      Cap(w, segments, 0.5f, 0.0f, false);
      break;
  }
  return vertices;
}

}  // namespace sv::gfx
