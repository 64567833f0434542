// Draws the interface over the 3D scene: every widget of world.service<Interface>().drawOrder()
// (see InterfacePainter for how each looks), batched into one dynamic vertex buffer and drawn
// with one texture (the font's distance-field atlas) in painting order: runs of boxes and text
// with a program that knows only those, the runs with icons with the whole one, so a frame is
// a few draw calls (32-bit indices, so there is no split at 16K quads). Shapes are resolution independent (signed
// distances in the fragment shader), so nothing is re-made when the window changes size.
//
// Needs a current GL ES 3.0 (WebGL2) context for init, draw and destruction. draw sets its own
// state (full-framebuffer viewport, blending of premultiplied colour on, depth test, culling and
// scissor off) and leaves blending on, no program, vertex array or buffer bound.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/gfx/InterfaceFont.h"
#include "platform/ui/Rect.h"

namespace sv {

namespace gfx {
struct QuadRun;
struct InterfaceFill;
class InterfaceBatch;
class InterfacePainter;
}  // namespace gfx

class InterfaceRenderer {
 public:
  InterfaceRenderer();
  ~InterfaceRenderer();
  InterfaceRenderer(const InterfaceRenderer&) = delete;
  InterfaceRenderer& operator=(const InterfaceRenderer&) = delete;

  // Loads the font (InterfaceFont::FindFontFile), renders its atlas and makes the GL objects.
  // False, with the reason logged, when the font or the shaders fail; draw then does nothing.
  bool init();
  // init's two halves, for a start cut into short tasks: the font and its atlas, then the
  // programs and the vertex array. draw does nothing until both are done.
  bool loadFont();
  bool makePrograms();
  // loadFont in steps (see InterfaceFont::beginLoad): the last step uploads the atlas.
  // The web page starts with the base characters only and adds a language's (addLetters).
  bool beginFont(gfx::InterfaceFont::Characters which = gfx::InterfaceFont::Characters::AllLanguages);
  gfx::InterfaceFont::LoadStep continueFont(int glyphs);
  // A language's letters from a cut of the interface font (InterfaceFont::addExtraGlyphs); the
  // atlas goes up again before the next draw.
  bool addLetters(const std::vector<unsigned char>& fontBytes);
  // The font (nullptr before beginFont), for asking which characters it holds.
  const gfx::InterfaceFont* font() const { return m_font.get(); }
  // Draws the interface into the bound framebuffer of this many pixels: paint, then drawPainted.
  void draw(World& world, Vec2 framebufferPixels);
  // The two halves of draw, so the scene can be told what the interface will hide: paint lays
  // this frame's interface out on the CPU, drawPainted draws what the last paint laid out.
  void paint(World& world, Vec2 framebufferPixels);
  void drawPainted(Vec2 framebufferPixels);
  // Boxes of framebuffer pixels the last paint covers with opaque faces (see InterfaceBatch).
  const std::vector<Box>& opaqueBoxes() const;

  // The last draw's cost, for tools and the frame statistics.
  int lastDrawCalls() const { return m_lastDrawCalls; }
  size_t lastQuads() const { return m_lastQuads; }

 private:
  void release();
  void uploadAtlas();
  void fill(const gfx::InterfaceFill& fill, Vec2 framebufferPixels);

  std::unique_ptr<gfx::InterfaceFont> m_font;
  std::unique_ptr<gfx::InterfaceBatch> m_batch;
  std::unique_ptr<gfx::InterfacePainter> m_painter;
  unsigned m_program = 0;       // every shape
  unsigned m_plainProgram = 0;  // boxes and glyphs only
  unsigned m_vertexArray = 0;
  unsigned m_vertexBuffer = 0;
  unsigned m_indexBuffer = 0;
  unsigned m_atlas = 0;
  uint32_t m_atlasVersion = 0;  // of the font's atlas in m_atlas
  int m_screenUniform = -1;
  int m_plainScreenUniform = -1;
  size_t m_indexedQuads = 0;  // quads the index buffer covers
  int m_lastDrawCalls = 0;
  size_t m_lastQuads = 0;
  std::vector<gfx::QuadRun> m_runs;
};

}  // namespace sv
