// The game's pictures, drawn from distance-field shapes (no image files): each icon is a short
// list of circles, rounded boxes, capsules, triangles, stars, hearts, arcs and font glyphs in a
// 100 x 100 square centred on the origin (y down), painted in order. The painter draws the
// list three times: a soft drop shadow, the outline (every shape grown by the icon's outline
// width, which gives one clean sticker edge around the whole picture) and the shapes.
//
// Pictures that sit on coloured buttons (pause, play, home, back) are white with no outline;
// the rest are bright, thick and outlined so that they read on any panel.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace sv::gfx {

// The shader's shape kinds; the numbers are part of the vertex format.
enum class ShapeKind : int {
  Box = 0,       // a: half size (x, y), corner radius
  Glyph = 1,     // a: screen pixels per atlas pixel (text only)
  Segment = 2,   // a: end points (a.xy, a.zw), b.x: radius (a capsule)
  Triangle = 3,  // a: p0, p1; b: p2, rounding (grows the triangle)
  Star = 4,      // a: outer radius, inner radius ratio, rounding (five points, one up)
  Ellipse = 5,   // a: radii
  Heart = 6,     // a: height
  Arc = 7,       // a: sin and cos of half the opening, radius, half thickness; centred on "up"
};

struct IconShape {
  ShapeKind kind = ShapeKind::Box;
  Vec2 center{0.0f};
  float angle = 0.0f;  // radians, clockwise on screen
  Vec4 a{0.0f};
  Vec4 b{0.0f};
  float ring = 0.0f;  // > 0: only a band of this half width along the outline
  Color color;
  char32_t character = 0;  // Glyph: the character; a.x is its em size in icon units
};

struct IconDrawing {
  std::vector<IconShape> shapes;
  Color outline{0.0f, 0.0f, 0.0f, 0.0f};
  float outlineWidth = 0.0f;  // icon units
};

// Fills `out` with the named picture; false (and `out` empty) for a name with no drawing.
bool DrawIcon(std::string_view name, IconDrawing& out);

// Every name DrawIcon knows, in a stable order (for the preview tool and tests).
const std::vector<std::string_view>& IconNames();

}  // namespace sv::gfx
