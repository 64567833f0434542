// The interface's vertices for one frame: every shape is one quad whose fragment shader works
// out the shape's signed distance (rounded box, capsule, triangle, star, ellipse, heart, arc,
// or a glyph's distance from the font atlas) and covers it with a one-pixel smooth edge. All of
// them share one vertex format, one program and one texture, so a whole frame is one draw call.
// Coordinates are framebuffer pixels, origin top left, y down. No GL here.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/gfx/InterfaceIcons.h"
#include "platform/ui/Rect.h"

namespace sv::gfx {

// The vertex format (68 bytes). The renderer's attribute pointers mirror it.
struct InterfaceVertex {
  float position[2];  // framebuffer pixels
  float local[2];     // the shape's own frame in pixels, or the atlas coordinate of a glyph
  float shapeA[4];    // per kind, see ShapeKind
  float shapeB[4];
  float style[4];     // kind, grow (pixels), edge softness (pixels), ring half width (pixels)
  uint8_t color[4];   // straight alpha; the shader premultiplies
};

// How a shape is drawn beyond its geometry.
struct ShapeEffects {
  float grow = 0.0f;  // pixels added all round (outlines, shadows)
  float soft = 1.0f;  // width of the edge ramp in pixels: 1 is a crisp anti-aliased edge
  float ring = 0.0f;  // > 0: only a band of this half width along the outline
};

// A colour change applied to everything drawn while it is set: buttons pressed or greyed.
struct Tint {
  float darken = 0.0f;  // 0..1 towards black
  float grey = 0.0f;    // 0..1 towards the colour's own brightness
  float alpha = 1.0f;
  Vec2 offset{0.0f};    // pixels
};

// A box of whole framebuffer pixels (origin top left, y down) that the renderer fills with one
// opaque colour before drawing quad `beforeQuad` on: the middle of a big opaque face, which a
// clear fills for almost nothing where the face's quad would be shaded pixel by pixel.
struct InterfaceFill {
  size_t beforeQuad = 0;
  Box pixels;
  uint8_t color[3] = {0, 0, 0};  // red, green, blue
};

class InterfaceBatch {
 public:
  void clear() {
    m_vertices.clear();
    m_opaque.clear();
    m_fills.clear();
  }
  const std::vector<InterfaceVertex>& vertices() const { return m_vertices; }
  size_t quadCount() const { return m_vertices.size() / 4; }

  void setTint(const Tint& tint) { m_tint = tint; }
  const Tint& tint() const { return m_tint; }

  // A box of half size `half` around `center`, turned by `angle` radians (clockwise).
  void box(Vec2 center, Vec2 half, float radius, Color color, ShapeEffects effects = {}, float angle = 0.0f);
  // The same box, unturned, with no quad over `hole` (pixels): for a box whose middle something
  // opaque is drawn over next, so the rasterizer does not shade it twice. Up to four quads
  // around the hole draw exactly the pixels the one quad would have drawn there.
  void boxAround(Vec2 center, Vec2 half, float radius, Color color, ShapeEffects effects, Box hole);
  // The same box, unturned, its middle (`inside`: pixels its colour covers for certain) left to
  // a fill of whole pixels and the quads drawn only round it. The picture is the one `box`
  // draws; a box not opaque to the last bit is simply drawn.
  void boxFilled(Vec2 center, Vec2 half, float radius, Color color, Box inside);
  const std::vector<InterfaceFill>& fills() const { return m_fills; }
  // Any shape of the icon set, already scaled to pixels: `shape.center` is where it goes.
  void shape(const IconShape& shape, Color color, ShapeEffects effects = {});
  // A font glyph: its atlas cell stretched over min..max, `pixelsPerTexel` the scale between.
  void glyph(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, float pixelsPerTexel, Color color, ShapeEffects effects = {});

  // Boxes of framebuffer pixels that this frame paints fully opaque, whatever lies under them:
  // the 3D scene there is hidden and need not be shaded. A box that a recorded one holds is
  // not added, and a new box replaces those it holds.
  void coverOpaque(Box box);
  const std::vector<Box>& opaqueBoxes() const { return m_opaque; }

 private:
  void quad(ShapeKind kind, Vec2 origin, float angle, Vec2 localMin, Vec2 localMax, Vec4 a, Vec4 b, Color color,
            const ShapeEffects& effects);
  // One quad over localMin..localMax of the shape's frame, margins included.
  void emit(ShapeKind kind, Vec2 origin, float angle, Vec2 localMin, Vec2 localMax, Vec4 a, Vec4 b, Color final,
            const ShapeEffects& effects);
  Color tinted(Color color) const;

  std::vector<InterfaceVertex> m_vertices;
  std::vector<Box> m_opaque;
  std::vector<InterfaceFill> m_fills;
  Tint m_tint;
};

// A stretch of quads, in painting order, drawn in one call by one of the two programs: the
// plain one knows only boxes and glyphs, the whole one every shape.
struct QuadRun {
  size_t first = 0;
  size_t count = 0;
  bool plain = false;
};

// Cuts the batch's quads into runs. Software rasterizers shade every branch of the whole
// program for every pixel, so boxes and text covering much of the screen (panels, curtains,
// buttons) are worth a run of the plain program; a stretch of them smaller than
// `leastPlainPixels` (a label between two icons) rides along with its neighbours in the whole
// program, as every extra draw call costs too. Neighbouring runs of one program are one run.
void PlanQuadRuns(const std::vector<InterfaceVertex>& vertices, float leastPlainPixels, std::vector<QuadRun>& runs);

// Multiplies colours channel by channel (icon tints).
inline Color Modulate(Color a, Color b) { return Color{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace sv::gfx
