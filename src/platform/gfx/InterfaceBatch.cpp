/*
 * Turns shapes into quads of four vertices, painted in the order they were added. Each drawing
 * call tints its colour, sizes a rectangle in the shape's own frame and appends the corners. The
 * tint is read at the moment of the call, so it has to be set before the shapes it should affect,
 * and clear() leaves it in place. Fills name quads by index and so depend on the vertex order.
 * PlanQuadRuns works afterwards on the finished vertices, while coverOpaque keeps its own list, to
 * which no tint offset is applied.
 */
#include "platform/gfx/InterfaceBatch.h"

#include <algorithm>
#include <cmath>

namespace sv::gfx {
namespace {

// Clamps, then rounds to nearest: 0.5 becomes 128, and from about 0.998 up the result is 255,
// which boxFilled takes as opaque.
uint8_t Byte(float channel) {
  return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// The heart's distance function is written for a heart 1.104 units tall and 1.208 wide.
constexpr float kHeartUnitHeight = 1.104f;
constexpr float kHeartUnitHalfWidth = 0.604f;

// Shared edges count as held, so a box holds itself and coverOpaque drops exact repeats.
bool Holds(const Box& outer, const Box& inner) {
  return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && outer.max.x >= inner.max.x &&
         outer.max.y >= inner.max.y;
}

}  // namespace

// Greys first, then darkens: pure red with grey 1 and darken 0.5 goes to 0.3 in every channel,
// then to 0.15. Alpha is only multiplied.
Color InterfaceBatch::tinted(Color color) const {
  if (m_tint.grey > 0.0f) {
    // Taken before any channel changes, because all three move towards the same value.
    const float brightness = color.r * 0.3f + color.g * 0.59f + color.b * 0.11f;
    color.r += (brightness - color.r) * m_tint.grey;
    color.g += (brightness - color.g) * m_tint.grey;
    color.b += (brightness - color.b) * m_tint.grey;
  }
  const float keep = 1.0f - m_tint.darken;
  return Color{color.r * keep, color.g * keep, color.b * keep, color.a * m_tint.alpha};
}

void InterfaceBatch::quad(ShapeKind kind, Vec2 origin, float angle, Vec2 localMin, Vec2 localMax, Vec4 a, Vec4 b,
                          Color color, const ShapeEffects& effects) {
  const Color final = tinted(color);
  if (final.a <= 0.0f) return;
  // The quad has to reach past the geometry by everything that can colour pixels outside it, plus
  // one pixel to spare. Default effects give 0 + 0 + 1 + 1 = 2 pixels on each side.
  const float margin = effects.grow + effects.ring + effects.soft + 1.0f;
  emit(kind, origin, angle, localMin - Vec2(margin), localMax + Vec2(margin), a, b, final, effects);
}

// Expects a colour that is already tinted and bounds that already include the margin; only the
// tint's offset is added here, so callers must not add it themselves.
void InterfaceBatch::emit(ShapeKind kind, Vec2 origin, float angle, Vec2 localMin, Vec2 localMax, Vec4 a, Vec4 b,
                          Color final, const ShapeEffects& effects) {
  origin += m_tint.offset;
  const float c = std::cos(angle), s = std::sin(angle);
  // QuadPixels relies on this order: corners 1 and 2 are the neighbours of corner 0.
  const Vec2 corners[4] = {localMin, {localMax.x, localMin.y}, {localMin.x, localMax.y}, localMax};
  for (const Vec2& local : corners) {
    InterfaceVertex vertex;
    vertex.position[0] = origin.x + local.x * c - local.y * s;
    vertex.position[1] = origin.y + local.x * s + local.y * c;
    vertex.local[0] = local.x;
    vertex.local[1] = local.y;
    for (int i = 0; i < 4; ++i) {
      vertex.shapeA[i] = a[i];
      vertex.shapeB[i] = b[i];
    }
    vertex.style[0] = static_cast<float>(kind);
    vertex.style[1] = effects.grow;
    // A softness of 0 still leaves a ramp half a pixel wide.
    vertex.style[2] = std::max(effects.soft, 0.5f);
    vertex.style[3] = effects.ring;
    vertex.color[0] = Byte(final.r);
    vertex.color[1] = Byte(final.g);
    vertex.color[2] = Byte(final.b);
    vertex.color[3] = Byte(final.a);
    m_vertices.push_back(vertex);
  }
}

void InterfaceBatch::box(Vec2 center, Vec2 half, float radius, Color color, ShapeEffects effects, float angle) {
  // Negative sizes become 0 before the radius is clamped, since std::clamp needs its upper bound
  // to be no less than its lower one. A half size of (10, 4) with radius 6 ends up with radius 4.
  half = glm::max(half, Vec2(0.0f));
  radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  quad(ShapeKind::Box, center, angle, -half, half, Vec4(half, radius, 0.0f), Vec4(0.0f), color, effects);
}

// Every piece carries the whole box's half size, radius and local frame, so the distance at a
// pixel does not depend on which piece covers it. The margin is worked out here because emit adds
// none.
void InterfaceBatch::boxAround(Vec2 center, Vec2 half, float radius, Color color, ShapeEffects effects, Box hole) {
  half = glm::max(half, Vec2(0.0f));
  radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  const Color final = tinted(color);
  if (final.a <= 0.0f) return;
  const Vec4 a(half, radius, 0.0f), b(0.0f);
  const float margin = effects.grow + effects.ring + effects.soft + 1.0f;
  const Vec2 outerMin = -half - Vec2(margin), outerMax = half + Vec2(margin);
  // In the box's own frame, which is pixels from its centre since it is not turned.
  const Vec2 holeMin = glm::max(hole.min - center, outerMin), holeMax = glm::min(hole.max - center, outerMax);
  // A hole that is empty or misses the quad leaves no area after clipping, and the box is drawn in
  // one piece.
  if (!(holeMax.x > holeMin.x) || !(holeMax.y > holeMin.y)) {
    emit(ShapeKind::Box, center, 0.0f, outerMin, outerMax, a, b, final, effects);
    return;
  }
  // Where the hole reaches the quad's edge, the strip on that side has no area and is left out.
  auto part = [&](Vec2 min, Vec2 max) {
    if (max.x > min.x && max.y > min.y) emit(ShapeKind::Box, center, 0.0f, min, max, a, b, final, effects);
  };
  part(outerMin, Vec2(outerMax.x, holeMin.y));                    // above the hole
  part(Vec2(outerMin.x, holeMax.y), outerMax);                    // below it
  part(Vec2(outerMin.x, holeMin.y), Vec2(holeMin.x, holeMax.y));  // left of it
  part(Vec2(holeMax.x, holeMin.y), Vec2(outerMax.x, holeMax.y));  // right of it
}

void InterfaceBatch::boxFilled(Vec2 center, Vec2 half, float radius, Color color, Box inside) {
  const Color final = tinted(color);
  const Vec2 offset = m_tint.offset;
  // Whole pixels, so that the fill and the quads round it meet without a gap or an overlap.
  const Box pixels{glm::ceil(inside.min + offset), glm::floor(inside.max + offset)};
  // A fill replaces what lies beneath and cannot blend, so any translucency, or a middle without
  // one whole pixel, falls back to the plain box.
  if (Byte(final.a) < 255 || !(pixels.max.x > pixels.min.x) || !(pixels.max.y > pixels.min.y)) {
    box(center, half, radius, color);
    return;
  }
  // The offset is taken off again because emit adds it to the quads. With an offset of 0.5, an
  // inside from 10 to 20 gives pixels 11 to 20 and a hole from 10.5 to 19.5, whose edges land back
  // on 11 and 20.
  boxAround(center, half, radius, color, ShapeEffects{}, Box{pixels.min - offset, pixels.max - offset});
  InterfaceFill fill;
  // Counted after the surrounding quads are in, so the fill comes between them and the next shape.
  fill.beforeQuad = quadCount();
  fill.pixels = pixels;
  fill.color[0] = Byte(final.r);
  fill.color[1] = Byte(final.g);
  fill.color[2] = Byte(final.b);
  m_fills.push_back(fill);
}

void InterfaceBatch::glyph(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, float pixelsPerTexel, Color color,
                           ShapeEffects effects) {
  // No margin as for the other shapes: the cell's own padding of field texels already holds
  // the edge ramp and any growth up to InterfaceFont::kFieldPadding texels.
  const Color final = tinted(color);
  if (final.a <= 0.0f) return;
  const Vec2 offset = m_tint.offset;
  const Vec2 corners[4][2] = {{min, uvMin}, {{max.x, min.y}, {uvMax.x, uvMin.y}}, {{min.x, max.y}, {uvMin.x, uvMax.y}},
                              {max, uvMax}};
  for (const auto& corner : corners) {
    // Zeroed because a glyph sets only some of the values; `effects.ring` is not passed on.
    InterfaceVertex vertex{};
    vertex.position[0] = corner[0].x + offset.x;
    vertex.position[1] = corner[0].y + offset.y;
    vertex.local[0] = corner[1].x;
    vertex.local[1] = corner[1].y;
    vertex.shapeA[0] = pixelsPerTexel;
    vertex.style[0] = static_cast<float>(ShapeKind::Glyph);
    vertex.style[1] = effects.grow;
    vertex.style[2] = std::max(effects.soft, 0.5f);
    vertex.color[0] = Byte(final.r);
    vertex.color[1] = Byte(final.g);
    vertex.color[2] = Byte(final.b);
    vertex.color[3] = Byte(final.a);
    m_vertices.push_back(vertex);
  }
}

void InterfaceBatch::shape(const IconShape& shape, Color color, ShapeEffects effects) {
  effects.ring = std::max(effects.ring, shape.ring);
  const Vec4& a = shape.a;
  const Vec4& b = shape.b;
  switch (shape.kind) {
    case ShapeKind::Box:
      quad(ShapeKind::Box, shape.center, shape.angle, -Vec2(a.x, a.y), Vec2(a.x, a.y), a, b, color, effects);
      return;
    case ShapeKind::Segment: {
      const Vec2 from(a.x, a.y), to(a.z, a.w);
      // The points already give the direction, so `shape.angle` is not used. Ends (0, 0) and (10,
      // 4) with b.x of 2 span (-2, -2) to (12, 6) before the margin.
      quad(shape.kind, shape.center, 0.0f, glm::min(from, to) - Vec2(b.x), glm::max(from, to) + Vec2(b.x), a, b,
           color, effects);
      return;
    }
    case ShapeKind::Triangle: {
      const Vec2 p0(a.x, a.y), p1(a.z, a.w), p2(b.x, b.y);
      quad(shape.kind, shape.center, 0.0f, glm::min(glm::min(p0, p1), p2) - Vec2(b.z),
           glm::max(glm::max(p0, p1), p2) + Vec2(b.z), a, b, color, effects);
      return;
    }
    case ShapeKind::Star:
      quad(shape.kind, shape.center, shape.angle, -Vec2(a.x + a.z), Vec2(a.x + a.z), a, b, color, effects);
      return;
    case ShapeKind::Ellipse:
      quad(shape.kind, shape.center, shape.angle, -Vec2(a.x, a.y), Vec2(a.x, a.y), a, b, color, effects);
      return;
    case ShapeKind::Heart: {
      // a.x is the heart's full height in pixels: 110.4 gives a scale of 100 and a half size of
      // (60.4, 55.2).
      const Vec2 half = Vec2(kHeartUnitHalfWidth, kHeartUnitHeight * 0.5f) * (a.x / kHeartUnitHeight);
      quad(shape.kind, shape.center, shape.angle, -half, half, a, b, color, effects);
      return;
    }
    case ShapeKind::Arc:
      quad(shape.kind, shape.center, shape.angle, -Vec2(a.z + a.w), Vec2(a.z + a.w), a, b, color, effects);
      return;
    case ShapeKind::Glyph:
      return;  // glyphs need the font: the painter places them
  }
}

namespace {

bool IsBoxOrGlyph(const InterfaceVertex& corner) {
  // The kind travels as a float; adding a half before truncating gives back the nearest integer.
  const auto kind = static_cast<ShapeKind>(static_cast<int>(corner.style[0] + 0.5f));
  return kind == ShapeKind::Box || kind == ShapeKind::Glyph;
}

// A quad's corners are min, (max, min), (min, max), max of its own frame, turned and moved.
float QuadPixels(const InterfaceVertex* corners) {
  const Vec2 origin(corners[0].position[0], corners[0].position[1]);
  const Vec2 across = Vec2(corners[1].position[0], corners[1].position[1]) - origin;
  const Vec2 down = Vec2(corners[2].position[0], corners[2].position[1]) - origin;
  // Side lengths rather than a bounding box, so turning a quad does not change its area. Margins
  // are included.
  return glm::length(across) * glm::length(down);
}

// Extends the last run when the program matches and the quads follow on directly, which is how a
// demoted plain stretch joins its neighbours.
void Append(std::vector<QuadRun>& runs, size_t first, size_t count, bool plain) {
  if (!runs.empty() && runs.back().plain == plain && runs.back().first + runs.back().count == first)
    runs.back().count += count;
  else
    runs.push_back(QuadRun{first, count, plain});
}

}  // namespace

// One star, two glyphs of a small label, another star and a large panel box give two runs: quads 0
// to 3 with the whole program, then quad 4 with the plain one.
void PlanQuadRuns(const std::vector<InterfaceVertex>& vertices, float leastPlainPixels, std::vector<QuadRun>& runs) {
  runs.clear();
  const size_t quads = vertices.size() / 4;
  for (size_t first = 0; first < quads;) {
    const bool plain = IsBoxOrGlyph(vertices[first * 4]);
    size_t end = first;
    float pixels = 0.0f;
    while (end < quads && IsBoxOrGlyph(vertices[end * 4]) == plain) pixels += QuadPixels(&vertices[end++ * 4]);
    // The threshold applies to the summed area of the stretch, so many small glyphs in a row can
    // earn a plain run together.
    Append(runs, first, end - first, plain && pixels >= leastPlainPixels);
    first = end;
  }
}

void InterfaceBatch::coverOpaque(Box box) {
  if (!(box.max.x > box.min.x) || !(box.max.y > box.min.y)) return;
  for (const Box& kept : m_opaque)
    if (Holds(kept, box)) return;
  // Reached only when no kept box holds the new one. Together the two steps keep the list free of
  // boxes inside one another; partly overlapping boxes both stay.
  m_opaque.erase(std::remove_if(m_opaque.begin(), m_opaque.end(), [&](const Box& kept) { return Holds(box, kept); }),
                 m_opaque.end());
  m_opaque.push_back(box);
}

}  // namespace sv::gfx
