// Turns the interface's widgets, in draw order, into shapes in an InterfaceBatch. This is where
// the game's look lives; the GL side only uploads and draws what comes out.
//
// - A panel with a backdrop first shades the whole screen in its backdrop colour.
// - An image is a rounded box in its colour, raised by a darker lip along its bottom edge and a
//   soft drop shadow. An image with a picture draws that icon in its own colours, multiplied by
//   the image's colour (white keeps them); when the image also has rounded corners it is a face
//   with the icon on top, drawn in the icon's colours.
// - A button's face is chunkier (thicker lip, a glossy band along the top). While pressed it
//   darkens and sinks onto its lip, and everything inside it sinks along; while not
//   interactable it lies flat, greyed and faded, with its label and icon. A button whose icon and
//   caption (Button::icon, Button::caption: children of its own) both show lays them side by
//   side, centred as a pair.
// - A toggle's mark (its graphic) draws only while the toggle is on.
// - A slider's "Fill" child draws over the slider's fraction of its width, from the left.
// - A label is laid out by LayOutText; light text on coloured faces gets a soft shadow.
// - A minimap is a round face (a soft shadow, a light rim, light ground) with its blips: dots as
//   outlined circles, arrows as outlined triangles turned to their facing, houses as the house
//   picture. Like everything else it goes into the same batch.
// - An unknown picture name draws a plain rounded shape and is logged once.
// - Big opaque faces (and opaque backdrops) are noted in the batch's opaqueBoxes, so the scene
//   under them is not shaded.
#pragma once

#include <set>
#include <string>

#include "platform/core/World.h"
#include "platform/gfx/InterfaceBatch.h"
#include "platform/gfx/InterfaceFont.h"
#include "platform/ui/Button.h"
#include "platform/ui/Minimap.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Widgets.h"

namespace sv::gfx {

class InterfacePainter {
 public:
  explicit InterfacePainter(const InterfaceFont& font) : m_font(font) {}

  // Appends the world's interface to the batch, for a framebuffer of this many pixels (the
  // interface's screen size must have the framebuffer's shape; reference pixels are scaled by
  // framebuffer height / 1080).
  void paint(World& world, Vec2 framebufferPixels, InterfaceBatch& batch);

  // One picture filling the square centred in a box of framebuffer pixels (also for tools).
  void icon(const std::string& name, Box box, Color tint, InterfaceBatch& batch);

 private:
  struct Content {  // what the buttons above an element do to it
    Vec2 offset{0.0f};
    bool greyed = false;
  };

  void element(Rect& rect);
  void face(Box box, const Image& image, const Button* button);
  void coverOpaque(Vec2 center, Vec2 half, float radius);
  Box faceOverBackdrop(const SceneObject& panel) const;
  void text(const Label& label, Box box);
  void minimap(const Minimap& map, Box box);
  void glyphShape(const IconShape& shape, Color color, ShapeEffects effects);
  Content contentOf(const SceneObject& object, bool includeSelf) const;
  bool splitButtonContent(const SceneObject& child, Box& iconBox, Box& textBox) const;
  Box pixels(Box reference) const { return Box{reference.min * m_scale, reference.max * m_scale}; }
  Tint tintFor(const Content& content) const;

  const InterfaceFont& m_font;
  InterfaceBatch* m_batch = nullptr;
  float m_scale = 1.0f;  // framebuffer pixels per reference pixel
  Vec2 m_framebuffer{0.0f};
  std::set<std::string> m_reportedPictures;
};

}  // namespace sv::gfx
