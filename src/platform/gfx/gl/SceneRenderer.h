// Draws the 3D scene: every active Model in the world, seen from the first active Camera, lit by
// its sun with one shadow map, under a sky gradient and distance fog.
//
// The scene graph is read as it stands at each draw (nothing is registered with the renderer),
// so a removed or inactive object simply is not drawn. One GPU mesh is built per shape and
// roundness the first time it is needed and kept. Models that have stood still for a few frames
// are baked into static batches, one per ground cell (see StaticBatches in SceneGather.h), each
// one draw call in the main pass and one in the shadow pass; a batch is rebuilt only when a
// member moves, changes, leaves or a model joins. Everything else (moving, see-through) costs
// one draw call in the main pass and, when it casts a shadow inside the shadow box, one in the
// shadow pass. Batches and models outside the view are skipped; once a scene has settled a draw
// allocates nothing but the world's object list.
//
// How much a frame costs follows the quality level (see RenderQuality.h): with multisampling or
// a scene scale below 1 the scene is drawn into a framebuffer of the renderer's own and copied
// into the bound one at its full size (resolved or stretched), so that the interface drawn
// after it keeps every pixel; at level 2 and 3 it is drawn straight into the bound framebuffer.
// From level 3 the shadow map is drawn again only when the shadow box or a caster changed, and
// the static batches' depth is kept in a map of its own while the shadow box stands still, so
// that a frame draws only the casters that move.
//
// Needs a current GL ES 3.0 (WebGL2) context for init, draw and destruction. The GL state left
// after draw: the full framebuffer as viewport, depth test, culling and blending off, no program,
// vertex array or framebuffer bound (the interface renderer draws on top from there).
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/gfx/RenderQuality.h"
#include "platform/ui/Rect.h"

namespace sv::gfx {

struct SceneFrameStats {
  int models = 0;                // active models seen
  int drawn = 0;                 // drawn in the main pass (alone or in a batch in view)
  int shadowCasters = 0;         // drawn into the shadow map (alone or in a batch)
  int batched = 0;               // of the active models, those in static batches
  int drawCalls = 0;             // both passes and the sky
  int litTriangles = 0;          // sent to the lit pass (before culling back faces)
  int shadowTriangles = 0;       // sent to the shadow map
  bool shadowMapReused = false;  // the shadow map was kept from an earlier frame
};

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Compiles the shaders and makes the shadow map. False (with the reason logged) when the
  // context cannot run them; draw then does nothing.
  bool init();
  // Draws the frame into the bound framebuffer of that size in pixels, clearing it first.
  // `hidden`: boxes of framebuffer pixels (origin top left, y down) that the interface will
  // paint over opaquely. The scene is not shaded there; what they show until then is unspecified.
  void draw(World& world, Vec2 framebufferPixels, const std::vector<Box>& hidden = {});
  // Takes effect from the next draw; the default is level 0's.
  void setQuality(const QualityLevel& quality);
  const SceneFrameStats& lastFrameStats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace sv::gfx
