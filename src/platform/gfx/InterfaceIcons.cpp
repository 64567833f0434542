/*
 * Turns a picture's name into a list of coloured shapes; nothing is rendered here. DrawIcon looks
 * the name up in one table, and the function it finds drives a Pen, which appends shapes in icon
 * units to the caller's IconDrawing. List order is paint order, so later shapes cover earlier
 * ones, while the outline is one setting for the whole picture. The table is built on first use
 * and not changed afterwards, and IconNames lists its keys. InterfacePainter scales the finished
 * list to pixels and draws it.
 */
#include "platform/gfx/InterfaceIcons.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace sv::gfx {
namespace {

// Radians per degree: angles are written in degrees below and converted where they are stored or
// passed to sin and cos, so 90 becomes about 1.571.
constexpr float kDegrees = 3.14159265f / 180.0f;

// Colours of the pictures: the palette's brights plus the darker tones of their outlines.
constexpr Color kWhite = Rgb(0xffffff);
constexpr Color kInk = Rgb(0x2b2d42);
constexpr Color kGold = Rgb(0xffc93c);
constexpr Color kGoldDeep = Rgb(0xf0a020);
constexpr Color kGoldEdge = Rgb(0xb0650c);
constexpr Color kRed = Rgb(0xef5b5b);
constexpr Color kRedLight = Rgb(0xff8080);
constexpr Color kRedEdge = Rgb(0x962c35);
constexpr Color kGreen = Rgb(0x5cc96b);
constexpr Color kGreenLight = Rgb(0x86df8f);
constexpr Color kGreenEdge = Rgb(0x2a7036);
constexpr Color kBlue = Rgb(0x4d9de0);
constexpr Color kBlueEdge = Rgb(0x24578a);
constexpr Color kSkyBlue = Rgb(0x9fdcff);
constexpr Color kOrange = Rgb(0xff9f43);
constexpr Color kPink = Rgb(0xff6f91);
constexpr Color kBrown = Rgb(0x9c6b3c);
constexpr Color kBrownEdge = Rgb(0x5a3a22);
constexpr Color kSteel = Rgb(0xa3acbf);
constexpr Color kSteelDeep = Rgb(0x7c8599);
constexpr Color kCloud = Rgb(0xe3e9f3);
constexpr Color kCloudEdge = Rgb(0x56657f);
constexpr Color kSkin = Rgb(0xffd3a8);
constexpr Color kPurpleScreen = Rgb(0x3b3f6b);

// Anything below 1 also changes how the painter treats the shape: it is skipped in the shadow and
// outline passes. Glossy marks can therefore lie on a picture without adding to its edge.
constexpr Color Alpha(Color color, float alpha) { return Color{color.r, color.g, color.b, alpha}; }

// Records shapes in icon units (a 100 x 100 square around the origin, y down).
class Pen {
 public:
  // Keeps a reference to the drawing, not a copy, so the drawing must outlive the pen.
  explicit Pen(IconDrawing& out) : m_out(out) {}

  // Applies to the whole picture, whichever shapes come before or after the call; a second call
  // replaces the first. The width is in icon units: 4.5 on an icon 200 pixels wide is 9 pixels.
  void outline(Color color, float width = 4.5f) {
    m_out.outline = color;
    m_out.outlineWidth = width;
  }
  // `half` is measured from the centre to the edges, so {45, 32} is a box 90 wide and 64 high.
  // Positive degrees turn it clockwise.
  void box(Vec2 center, Vec2 half, float radius, Color color, float degrees = 0.0f) {
    add(ShapeKind::Box, center, degrees, Vec4(half, radius, 0.0f), Vec4(0.0f), color);
  }
  // A box whose corner radius equals its half size has no straight sides left, which makes it a
  // circle.
  void circle(Vec2 center, float radius, Color color) { box(center, Vec2(radius), radius, color); }
  void ring(Vec2 center, float radius, float thickness, Color color) {
    // The band straddles the radius, half the thickness on either side: radius 31 with thickness 4
    // covers 29 to 33.
    add(ShapeKind::Box, center, 0.0f, Vec4(radius, radius, radius, 0.0f), Vec4(0.0f), color).ring = thickness * 0.5f;
  }
  void ellipse(Vec2 center, Vec2 radii, Color color, float degrees = 0.0f) {
    add(ShapeKind::Ellipse, center, degrees, Vec4(radii, 0.0f, 0.0f), Vec4(0.0f), color);
  }
  void line(Vec2 from, Vec2 to, float radius, Color color) {
    // Both ends are already in icon coordinates, so the centre stays at zero; anything else would
    // shift the capsule. Its round caps reach `radius` beyond the two points.
    add(ShapeKind::Segment, Vec2(0.0f), 0.0f, Vec4(from, to), Vec4(radius, 0.0f, 0.0f, 0.0f), color);
  }
  // The corners are the outline's own: rounding is taken off the inside.
  void triangle(Vec2 p0, Vec2 p1, Vec2 p2, float rounding, Color color) {
    const Vec2 centre = (p0 + p1 + p2) / 3.0f;
    // Moves a corner toward the centroid by twice the rounding, to make room for the growth that
    // follows. In an equilateral triangle this brings each side in by exactly the rounding; in
    // others it is close. Play's triangle, with rounding 8, has its left corners moved from x =
    // -22 to about -14.1, and growing by 8 puts that side back at about -22.1. Its tip goes from
    // 36 to 20 and ends, rounded, at 28.
    auto in = [&](Vec2 p) {
      const Vec2 toward = centre - p;
      const float length = std::sqrt(toward.x * toward.x + toward.y * toward.y);
      // A corner nearer than that would overshoot the centroid and turn the triangle inside out,
      // so it stops there. The test also avoids dividing by zero when all corners coincide.
      return length > 2.0f * rounding ? p + toward / length * (rounding * 2.0f) : centre;
    };
    add(ShapeKind::Triangle, Vec2(0.0f), 0.0f, Vec4(in(p0), in(p1)), Vec4(in(p2), rounding, 0.0f), color);
  }
  void star(Vec2 center, float radius, float innerRatio, float rounding, Color color, float degrees = 0.0f) {
    // The rounding comes off the outer radius first: 47 with rounding 6 is stored as 41 and 6. The
    // inner radius is a ratio, so it needs no scaling with the icon's size.
    add(ShapeKind::Star, center, degrees, Vec4(radius - rounding, innerRatio, rounding, 0.0f), Vec4(0.0f), color);
  }
  void heart(Vec2 center, float height, Color color) {
    add(ShapeKind::Heart, center, 0.0f, Vec4(height, 0.0f, 0.0f, 0.0f), Vec4(0.0f), color);
  }
  // A bent band of the circle of `radius`, centred on `centreDegrees` (0 = up, clockwise).
  void arc(Vec2 center, float radius, float thickness, float centreDegrees, float openingDegrees, Color color) {
    // The shape stores the sine and cosine of half the opening, while the direction goes into its
    // angle. An opening of 50 centred on -50 runs from -75 to -25 degrees, at the upper left.
    const float half = openingDegrees * 0.5f * kDegrees;
    add(ShapeKind::Arc, center, centreDegrees, Vec4(std::sin(half), std::cos(half), radius, thickness * 0.5f),
        Vec4(0.0f), color);
  }
  void glyph(Vec2 center, char32_t character, float emSize, Color color) {
    // The painter centres the character's ink on this point, not its baseline or advance. A
    // character without a cell in the font's atlas is left out, and the rest of the picture still
    // appears.
    add(ShapeKind::Glyph, center, 0.0f, Vec4(emSize, 0.0f, 0.0f, 0.0f), Vec4(0.0f), color).character = character;
  }

 private:
  // The returned reference lets ring and glyph fill in their one extra field. It points into the
  // vector, so use it at once: the next shape added may move the storage.
  IconShape& add(ShapeKind kind, Vec2 center, float degrees, Vec4 a, Vec4 b, Color color) {
    IconShape shape;
    shape.kind = kind;
    shape.center = center;
    shape.angle = degrees * kDegrees;
    shape.a = a;
    shape.b = b;
    shape.color = color;
    m_out.shapes.push_back(shape);
    return m_out.shapes.back();
  }

  IconDrawing& m_out;
};

// --- the pictures -------------------------------------------------------------------------------

void Star(Pen& pen) {
  pen.outline(kGoldEdge);
  pen.star({0, 3}, 47, 0.5f, 6, kGold);
  pen.star({0, 6}, 26, 0.5f, 4, Rgb(0xffe07a));
  pen.ellipse({-15, -8}, {6, 4}, Alpha(kWhite, 0.75f), -35);
}

void Cross(Pen& pen) {
  pen.outline(kRedEdge);
  // The strokes show no edge where they cross, because the painter draws every outline before any
  // of the fills.
  pen.line({-27, -27}, {27, 27}, 12, kRed);
  pen.line({27, -27}, {-27, 27}, 12, kRed);
  pen.line({-22, -26}, {-12, -16}, 3.5f, Alpha(kWhite, 0.55f));
}

void Check(Pen& pen) {
  pen.outline(kGreenEdge);
  pen.line({-30, 2}, {-8, 24}, 12, kGreen);
  pen.line({-8, 24}, {31, -26}, 12, kGreen);
  pen.line({-29, -3}, {-21, 5}, 3.5f, Alpha(kWhite, 0.55f));
}

void Coin(Pen& pen) {
  pen.outline(kGoldEdge);
  pen.circle({0, 0}, 45, kGoldDeep);
  // Both discs touch y = -45 at the top, but the face ends at 39 and the disc behind it at 45. The
  // 6 units left below look like the coin's thickness.
  pen.circle({0, -3}, 42, kGold);
  pen.ring({0, -3}, 31, 4, kGoldDeep);
  pen.glyph({0, -3}, '$', 58, kGoldDeep);
  pen.arc({0, -3}, 37, 5, -50, 50, Alpha(kWhite, 0.65f));
}

void Trophy(Pen& pen) {
  pen.outline(kGoldEdge);
  // Handles go first so that the cup, whose left side is at x = -29, hides the inner half of each
  // ring.
  pen.ring({-30, -22}, 13, 7, kGold);
  pen.ring({30, -22}, 13, 7, kGold);
  pen.box({0, -30}, {29, 16}, 4, kGold);
  pen.ellipse({0, -14}, {29, 24}, kGold);
  pen.box({0, 16}, {7, 12}, 2, kGoldDeep);
  pen.box({0, 32}, {22, 7}, 4, kGold);
  pen.box({0, 41}, {30, 6}, 3, kGoldDeep);
  pen.star({0, -18}, 13, 0.5f, 2, kWhite);
  pen.box({-18, -26}, {3.5f, 11}, 3.5f, Alpha(kWhite, 0.5f));
}

void Raincloud(Pen& pen) {
  pen.outline(kCloudEdge);
  for (float x : {-22.0f, 0.0f, 22.0f}) {
    // A drop is a circle with a triangle on top. For x = 0 the circle is centred on -3 and the tip
    // is at 2, so the rain slants.
    pen.circle({x - 3, 40}, 6.5f, kBlue);
    pen.triangle({x - 9, 39}, {x + 3, 39}, {x + 2, 24}, 1, kBlue);
  }
  pen.circle({-18, -10}, 19, kCloud);
  pen.circle({6, -21}, 24, kCloud);
  pen.circle({27, -7}, 16, kCloud);
  pen.box({3, 1}, {39, 12}, 12, kCloud);
  pen.circle({0, -24}, 9, Alpha(kWhite, 0.8f));
}

void Ad(Pen& pen) {
  pen.outline(kInk, 4.0f);
  pen.box({0, 36}, {17, 5}, 3, kWhite);
  pen.box({0, 30}, {5, 6}, 1, kWhite);
  pen.box({0, -4}, {45, 32}, 9, kWhite);
  pen.box({0, -4}, {36, 23}, 5, kPurpleScreen);
  pen.triangle({-9, -19}, {-9, 11}, {17, -4}, 3, kGold);
}

// With no call to outline the width stays 0, and the painter skips the outline pass but still
// draws the shadow.
void Pause(Pen& pen) {
  pen.box({-15, 0}, {10, 32}, 6, kWhite);
  pen.box({15, 0}, {10, 32}, 6, kWhite);
}

void Play(Pen& pen) { pen.triangle({-22, -34}, {-22, 34}, {36, 0}, 8, kWhite); }

void Home(Pen& pen) {
  pen.box({24, -26}, {6, 12}, 2, kWhite);
  pen.triangle({-46, -2}, {46, -2}, {0, -44}, 6, kWhite);
  pen.box({0, 18}, {30, 25}, 5, kWhite);
  pen.box({0, 29}, {9, 14}, 4, Alpha(kInk, 0.25f));
}

// Draws the clock at any place and size for its two callers, which set the outline themselves.
// Radii are multiplied by `size` separately because `p` scales only positions. The outline width
// is not scaled, so a smaller clock keeps the same edge.
void ClockShapes(Pen& pen, Vec2 at, float size) {
  auto p = [&](float x, float y) { return at + Vec2(x, y) * size; };
  pen.circle(p(-31, -34), 11 * size, kRed);
  pen.circle(p(31, -34), 11 * size, kRed);
  pen.line(p(-22, 34), p(-30, 44), 4 * size, kInk);
  pen.line(p(22, 34), p(30, 44), 4 * size, kInk);
  pen.circle(p(0, 0), 44 * size, kBlue);
  pen.circle(p(0, 0), 34 * size, kWhite);
  for (int tick = 0; tick < 4; ++tick) {
    const float angle = static_cast<float>(tick) * 90.0f * kDegrees;
    // Zero degrees points up and angles run clockwise, as y grows downward: tick 1, at 90 degrees,
    // gives (1, 0), three o'clock.
    const Vec2 direction(std::sin(angle), -std::cos(angle));
    pen.line(at + direction * (29.0f * size), at + direction * (24.0f * size), 3 * size, kInk);
  }
  pen.line(p(0, 0), p(0, -21), 4.5f * size, kInk);
  pen.line(p(0, 0), p(15, 7), 4.5f * size, kInk);
  pen.circle(p(0, 0), 5 * size, kRed);
}

void Clock(Pen& pen) {
  pen.outline(kBlueEdge);
  ClockShapes(pen, {0, 2}, 1.0f);
}

void PlusTime(Pen& pen) {
  pen.outline(kBlueEdge);
  ClockShapes(pen, {-8, -6}, 0.86f);
  // The badge comes after the clock so that it covers the clock's lower right part.
  pen.circle({27, 27}, 20, kGreen);
  pen.line({17, 27}, {37, 27}, 5, kWhite);
  pen.line({27, 17}, {27, 37}, 5, kWhite);
}

void Gift(Pen& pen) {
  pen.outline(kRedEdge);
  pen.ellipse({-14, -31}, {15, 9}, kGold, -25);
  pen.ellipse({14, -31}, {15, 9}, kGold, 25);
  pen.box({0, 16}, {36, 28}, 5, kRed);
  pen.box({0, -13}, {43, 10}, 4, kRedLight);
  // One ribbon runs from y = -24 to 44, across both lid and box, so it has to follow them.
  pen.box({0, 10}, {8, 34}, 2, kGold);
  pen.circle({0, -26}, 8, kGoldDeep);
  pen.box({-26, 12}, {3, 14}, 3, Alpha(kWhite, 0.35f));
}

void Heart(Pen& pen) {
  pen.outline(Rgb(0xa8204f));
  pen.heart({0, 3}, 84, Rgb(0xff5d8f));
  pen.ellipse({-20, -14}, {9, 5.5f}, Alpha(kWhite, 0.7f), -40);
}

void Question(Pen& pen) {
  pen.outline(kBlueEdge);
  pen.circle({0, 0}, 46, kBlue);
  pen.arc({0, 0}, 39, 5, -45, 50, Alpha(kWhite, 0.4f));
  pen.glyph({0, 1}, '?', 84, kWhite);
}

void Swap(Pen& pen) {
  pen.outline(kInk, 4.0f);
  pen.line({-34, -15}, {12, -15}, 8, kGreen);
  pen.triangle({8, -35}, {8, 5}, {42, -15}, 3, kGreen);
  pen.line({34, 17}, {-12, 17}, 8, kOrange);
  // The lower arrow is the upper one turned half round about (0, 1): its tip (42, -15) becomes
  // (-42, 17). Move both together to keep the symmetry.
  pen.triangle({-8, -3}, {-8, 37}, {-42, 17}, 3, kOrange);
}

void Lightbulb(Pen& pen) {
  pen.outline(kGoldEdge);
  for (float degrees : {-90.0f, -45.0f, 0.0f, 45.0f, 90.0f}) {
    const Vec2 direction(std::sin(degrees * kDegrees), -std::cos(degrees * kDegrees));
    // The rays spread from the bulb's own centre, so this point and the circle below must move
    // together. The glass ends at 28 and a ray's cap starts at 34; outlines of 4.5 from both sides
    // fill that gap of 6.
    const Vec2 centre(0, -12);
    pen.line(centre + direction * 38.0f, centre + direction * 46.0f, 4, kGold);
  }
  pen.box({0, 36}, {10, 5}, 4, kSteelDeep);
  pen.box({0, 27}, {15, 6}, 3, kSteel);
  pen.box({0, 14}, {14, 10}, 4, Rgb(0xffe066));
  pen.circle({0, -12}, 28, Rgb(0xffe066));
  pen.ellipse({-11, -22}, {6, 10}, Alpha(kWhite, 0.75f), 25);
  pen.line({-6, 4}, {6, 4}, 2.5f, kGoldDeep);
}

void House(Pen& pen) {
  pen.outline(kBrownEdge);
  pen.box({23, -28}, {6, 11}, 2, Rgb(0xb5523b));
  pen.box({0, 20}, {34, 25}, 3, Rgb(0xffe29a));
  // The roof follows the walls and chimney to hide the walls' top edge and the chimney's foot.
  pen.triangle({-47, -2}, {47, -2}, {0, -44}, 5, kRed);
  pen.box({-13, 31}, {9, 14}, 3, kBrown);
  pen.box({15, 17}, {11, 10}, 2, kSkyBlue);
  pen.line({15, 8}, {15, 26}, 1.5f, kWhite);
  pen.line({5, 17}, {25, 17}, 1.5f, kWhite);
}

void Car(Pen& pen) {
  pen.outline(Rgb(0x6a1f24));
  pen.box({-2, -11}, {25, 15}, 11, kRed);
  pen.box({0, 9}, {45, 15}, 10, kRed);
  // The windows reach y = -3 and the lower body starts at -6, so they must follow it or lose their
  // bottom edge.
  pen.box({-13, -11}, {9, 8}, 4, kSkyBlue);
  pen.box({10, -11}, {9, 8}, 4, kSkyBlue);
  pen.circle({39, 4}, 4, Rgb(0xfff3a0));
  pen.box({-34, 6}, {4, 3}, 2, Alpha(kWhite, 0.5f));
  pen.circle({-24, 25}, 12, kInk);
  pen.circle({24, 25}, 12, kInk);
  pen.circle({-24, 25}, 5, kSteel);
  pen.circle({24, 25}, 5, kSteel);
}

void Cat(Pen& pen) {
  pen.outline(Rgb(0x8a4a12));
  pen.triangle({-38, -4}, {-8, -26}, {-33, -46}, 4, kOrange);
  pen.triangle({38, -4}, {8, -26}, {33, -46}, 4, kOrange);
  pen.triangle({-30, -14}, {-16, -24}, {-29, -36}, 2, kPink);
  pen.triangle({30, -14}, {16, -24}, {29, -36}, 2, kPink);
  // Whiskers start inside the head's ellipse and are painted before it, so only their outer parts
  // show.
  pen.line({-20, 14}, {-44, 9}, 1.6f, kInk);
  pen.line({-20, 19}, {-44, 22}, 1.6f, kInk);
  pen.line({20, 14}, {44, 9}, 1.6f, kInk);
  pen.line({20, 19}, {44, 22}, 1.6f, kInk);
  pen.ellipse({0, 6}, {37, 31}, kOrange);
  pen.ellipse({0, 20}, {17, 11}, Rgb(0xffd9a8));
  pen.ellipse({-14, 0}, {5, 7.5f}, kInk);
  pen.ellipse({14, 0}, {5, 7.5f}, kInk);
  // Both glints sit 1.5 to the right of their eye's centre rather than mirrored, as if lit from
  // one side.
  pen.circle({-12.5f, -3}, 2, kWhite);
  pen.circle({15.5f, -3}, 2, kWhite);
  pen.triangle({-6, 11}, {6, 11}, {0, 18}, 1.5f, kPink);
  pen.line({0, 17}, {-6, 23}, 1.8f, kInk);
  pen.line({0, 17}, {6, 23}, 1.8f, kInk);
}

void Dog(Pen& pen) {
  pen.outline(kBrownEdge);
  pen.ellipse({-33, -4}, {12, 25}, Rgb(0x8b5a2b), 22);
  pen.ellipse({33, -4}, {12, 25}, Rgb(0x8b5a2b), -22);
  pen.ellipse({0, 0}, {32, 35}, Rgb(0xd9a066));
  // The tongue precedes the muzzle, which ends at y = 30, so only its lowest 7 units hang out.
  pen.ellipse({0, 28}, {7, 9}, kPink);
  pen.ellipse({0, 16}, {19, 14}, Rgb(0xf6dcb6));
  pen.ellipse({0, 8}, {9, 6.5f}, kInk);
  pen.line({0, 13}, {0, 22}, 1.8f, kInk);
  pen.circle({-13, -9}, 5.5f, kInk);
  pen.circle({13, -9}, 5.5f, kInk);
  pen.circle({-11.5f, -11}, 2, kWhite);
  pen.circle({14.5f, -11}, 2, kWhite);
  pen.ellipse({12, -24}, {8, 5}, Rgb(0xb57a3e), -15);
}

void RoundTree(Pen& pen) {
  pen.outline(kGreenEdge);
  pen.box({0, 30}, {8, 17}, 3, kBrown);
  pen.circle({-18, -4}, 22, kGreen);
  pen.circle({18, -4}, 22, kGreen);
  pen.circle({0, -20}, 25, kGreen);
  pen.circle({0, 6}, 20, kGreen);
  pen.circle({-8, -24}, 9, kGreenLight);
  pen.circle({-22, -6}, 6, kGreenLight);
}

void PineTree(Pen& pen) {
  pen.outline(Rgb(0x245e33));
  const Color pine = Rgb(0x3fae5a);
  pen.box({0, 38}, {7, 10}, 2, kBrown);
  // The tiers overlap and share one colour, so they merge into a single silhouette with the
  // outline only around the outside.
  pen.triangle({-40, 30}, {40, 30}, {0, -6}, 4, pine);
  pen.triangle({-32, 8}, {32, 8}, {0, -28}, 4, pine);
  pen.triangle({-24, -14}, {24, -14}, {0, -48}, 4, pine);
  pen.circle({-8, -30}, 4, kGreenLight);
}

void Lock(Pen& pen) {
  pen.outline(kGoldEdge);
  // Half a circle ending at (-21, -12) and (21, -12), where the two straight legs begin. Its
  // thickness of 9 is twice their radius of 4.5, so the joins do not show.
  pen.arc({0, -12}, 21, 9, 0, 180, kSteel);
  pen.line({-21, -12}, {-21, 2}, 4.5f, kSteel);
  pen.line({21, -12}, {21, 2}, 4.5f, kSteel);
  pen.box({0, 17}, {32, 25}, 7, kGold);
  pen.circle({0, 11}, 7, kInk);
  pen.line({0, 12}, {0, 25}, 3.5f, kInk);
  pen.box({-22, 14}, {3, 14}, 3, Alpha(kWhite, 0.45f));
}

void Back(Pen& pen) {
  pen.line({-14, 0}, {30, 0}, 11, kWhite);
  pen.triangle({-40, 0}, {-6, -32}, {-6, 32}, 6, kWhite);
}

void Map(Pen& pen) {
  pen.outline(kGreenEdge);
  pen.box({-28, -2}, {15, 36}, 3, kGreenLight);
  pen.box({0, 2}, {14, 36}, 1, kGreen);
  pen.box({28, -2}, {15, 36}, 3, kGreenLight);
  pen.line({-34, 24}, {-24, 16}, 2.5f, kWhite);
  pen.line({-16, 12}, {-6, 8}, 2.5f, kWhite);
  pen.line({2, 4}, {8, -4}, 2.5f, kWhite);
  pen.circle({14, -18}, 12, kRed);
  // Together with the circle above it this makes the map pin, whose point is near (14, 6).
  pen.triangle({4, -12}, {24, -12}, {14, 6}, 2, kRed);
  pen.circle({14, -18}, 4.5f, kWhite);
}

// A hand pointing up, as in "tap here": the index finger, three folded fingers with creases
// between them, and the thumb across the palm.
void Hand(Pen& pen) {
  const Color edge = Rgb(0x9a5b2e);
  pen.outline(edge);
  pen.line({-12, -40}, {-12, 4}, 10, kSkin);
  pen.box({6, 24}, {25, 21}, 14, kSkin);
  pen.line({3, 4}, {3, 12}, 8.5f, kSkin);
  pen.line({18, 6}, {18, 13}, 8, kSkin);
  pen.line({31, 10}, {31, 16}, 7, kSkin);
  // The fingers share one fill and the outline surrounds only their union, so the creases between
  // them have to be painted as lines in the outline's colour.
  pen.line({-4, 4}, {-4, 14}, 1.6f, edge);
  pen.line({11, 8}, {11, 16}, 1.6f, edge);
  pen.line({25, 11}, {25, 18}, 1.6f, edge);
  pen.line({-26, 20}, {-6, 30}, 8.5f, kSkin);
  pen.line({-22, 14}, {-8, 22}, 1.6f, Alpha(edge, 0.7f));
  pen.line({-12, -37}, {-12, -28}, 3, Alpha(kWhite, 0.6f));
}

void Book(Pen& pen) {
  pen.outline(kBlueEdge);
  pen.box({0, 5}, {47, 33}, 6, kBlue);
  pen.box({-23, 0}, {21, 30}, 3, kWhite);
  pen.box({23, 0}, {21, 30}, 3, kWhite);
  pen.line({0, -28}, {0, 31}, 1.8f, Rgb(0xc8ccd8));
  for (float y : {-16.0f, -6.0f, 4.0f, 14.0f}) {
    pen.line({-36, y}, {-10, y}, 2, Rgb(0xb8bcc8));
    pen.line({10, y}, {36, y}, 2, Rgb(0xb8bcc8));
  }
}

void Bolt(Pen& pen) {
  pen.outline(kGoldEdge);
  pen.triangle({14, -50}, {-26, 8}, {6, 8}, 3, Rgb(0xffd23f));
  // The first triangle turned half round about the origin. The two overlap between y = -8 and 8,
  // which joins them into one zigzag.
  pen.triangle({-6, -8}, {26, -8}, {-14, 50}, 3, Rgb(0xffd23f));
  pen.triangle({8, -40}, {-14, -2}, {-4, -2}, 1, Alpha(kWhite, 0.55f));
}

// The build button's picture: a hammer, tilted as if about to strike, so it can never be taken
// for the home button's house.
void Hammer(Pen& pen) {
  pen.outline(kBrownEdge);
  pen.line({-30, 38}, {14, -14}, 8, kBrown);
  pen.line({-26, 30}, {8, -10}, 2.5f, Alpha(kWhite, 0.35f));
  pen.box({18, -22}, {30, 12}, 4, kSteel, -40.0f);
  // The cap at the striking end has the same tilt as the head. Its centre is (20, -18) from the
  // head's, about 27 units along a half length of 30; a new angle for the head means moving this
  // too.
  pen.box({38, -40}, {7, 13}, 3, kSteelDeep, -40.0f);
  pen.line({2, -22}, {22, -40}, 2.5f, Alpha(kWhite, 0.6f));
}

// Sound: a loudspeaker with two waves; music: two joined notes; the voice: a speech bubble.
// White, for the coloured buttons of the sound switches and the speaker buttons.
void Speaker(Pen& pen) {
  pen.box({-30, 0}, {10, 14}, 3, kWhite);
  pen.triangle({-26, 0}, {2, -30}, {2, 30}, 4, kWhite);
  // Centred on 90, to the right, the waves span 50 to 130 degrees. Both share the centre (8, 0),
  // which keeps them parallel.
  pen.arc({8, 0}, 18, 5, 90, 80, kWhite);
  pen.arc({8, 0}, 33, 5, 90, 80, kWhite);
}

void Note(Pen& pen) {
  pen.ellipse({-18, 26}, {14, 10}, kWhite, -20);
  pen.ellipse({24, 18}, {14, 10}, kWhite, -20);
  pen.line({-6, 22}, {-6, -28}, 4, kWhite);
  pen.line({36, 14}, {36, -36}, 4, kWhite);
  // The beam's ends lie 2 units above the tops of the stems, and its radius of 7 swallows their
  // caps of 4.
  pen.line({-6, -30}, {36, -38}, 7, kWhite);
}

void Talk(Pen& pen) {
  pen.ellipse({0, -6}, {44, 32}, kWhite);
  pen.triangle({-26, 14}, {-4, 20}, {-36, 42}, 3, kWhite);
  for (float x : {-18.0f, 0.0f, 18.0f}) pen.circle({x, -6}, 6, kBlue);
}

using Drawing = void (*)(Pen&);

// To add a picture, write its function and give it a row here. Keys are views that own no text, so
// they must be string literals or live as long. The minimap asks for "house" by name, and renaming
// that row would leave it with the plain fallback shape.
const std::map<std::string_view, Drawing>& Drawings() {
  static const std::map<std::string_view, Drawing> drawings = {
      {"star", Star},         {"cross", Cross},     {"check", Check},         {"coin", Coin},
      {"trophy", Trophy},     {"raincloud", Raincloud}, {"ad", Ad},           {"pause", Pause},
      {"play", Play},         {"home", Home},       {"clock", Clock},         {"gift", Gift},
      {"heart", Heart},       {"question", Question}, {"swap", Swap},         {"lightbulb", Lightbulb},
      {"plus-time", PlusTime}, {"house", House},    {"car", Car},             {"cat", Cat},
      {"dog", Dog},           {"tree1", RoundTree}, {"tree2", PineTree},      {"lock", Lock},
      {"back", Back},         {"map", Map},         {"hand", Hand},           {"book", Book},
      {"bolt", Bolt},         {"speaker", Speaker}, {"note", Note},           {"talk", Talk},
      {"hammer", Hammer},
  };
  return drawings;
}

}  // namespace

bool DrawIcon(std::string_view name, IconDrawing& out) {
  // Clears the drawing before the lookup, so a reused one keeps no old shapes or outline and an
  // unknown name leaves it empty. On false the painter warns once for that name and draws a plain
  // rounded box.
  out = IconDrawing{};
  auto found = Drawings().find(name);
  if (found == Drawings().end()) return false;
  Pen pen(out);
  found->second(pen);
  return true;
}

const std::vector<std::string_view>& IconNames() {
  // Built once, on the first call, in the map's sorted order, so "ad" comes first. The views point
  // at the table's literals and stay valid.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> all;
    for (const auto& [name, drawing] : Drawings()) all.push_back(name);
    return all;
  }();
  return names;
}

}  // namespace sv::gfx
