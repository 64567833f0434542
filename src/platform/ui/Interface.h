// The interface: the screen's widgets in draw order, and taps routed to them.
//
// Layout is done at a reference resolution of 1920 x 1080, scaled so that the reference height
// fills the screen height; the canvas is as wide as the screen allows (nothing is letter-boxed).
// A screen narrower than 16:9 is filled by the reference width instead, and the canvas is as
// tall as it allows.
// Draw order: top-level elements by layer, then creation order; inside an element, its
// children in order after it. Later elements lie above earlier ones.
//
// A frame's touches all went down before the frame: a press reaches nothing when what lies
// under it came on screen during that frame's own taps. Two fingers on Take and the top left
// corner would otherwise press the Home button of a challenge never seen (and pay for it), or
// Build and a price tag buy a house from a menu that was not there yet.
//
// Once a button has asked for a scene change, the rest of that frame's presses reach nothing
// and its releases click nothing: two fingers on Home and Pause in one frame would otherwise
// carry the pause (or a second charge, or a mission taken) into the next scene.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "platform/core/World.h"
#include "platform/input/Touches.h"
#include "platform/ui/Pressable.h"
#include "platform/ui/Rect.h"

namespace sv {

inline constexpr float kReferenceWidth = 1920.0f;
inline constexpr float kReferenceHeight = 1080.0f;

// Screen pixels per reference pixel on a screen of that size: the reference height fills the
// screen, except on screens narrower than 16:9 (a tablet), where the reference width does, so
// that every panel drawn up at 1920 x 1080 fits whole and the canvas grows taller instead. The
// interface lays out by it and the painter draws by it.
inline float ReferenceScale(Vec2 screenPixels) {
  return std::min(screenPixels.y / kReferenceHeight, screenPixels.x / kReferenceWidth);
}

class Interface : public WorldService {
 public:
  explicit Interface(World& world);

  void setScreenSize(Vec2 pixels);
  Vec2 screenSize() const { return m_screen; }
  // The edges of the screen that a notch or round corners may hide (left, top, right, bottom,
  // in screen pixels; each 0 or more). Top-level elements are laid out inside the rest, so no
  // button lands under them; backdrops and the 3D view still cover the whole screen.
  void setSafeInsets(Vec4 screenPixels);
  // The part of the canvas top-level elements fill, in reference pixels.
  Box safeArea() const;
  float scale() const { return ReferenceScale(m_screen); }  // screen pixels per reference pixel
  Vec2 canvasSize() const { return m_screen / scale(); }         // reference pixels
  Vec2 toReference(Vec2 screenPixels) const { return screenPixels / scale(); }
  Vec2 toScreen(Vec2 referencePixels) const { return referencePixels * scale(); }

  // Active elements (objects with a Rect, active in the hierarchy, not being removed) in draw
  // order. Built on demand from the elements the interface knows (every Rect once its
  // creation hook has run): O(elements), however many 3D objects the scene holds. The renderer
  // and every tap ask for it.
  std::vector<Rect*> drawOrder() const;
  // The pressable that a finger pressed at this reference point would reach, or nullptr when
  // none is there or a panel with a backdrop lies above.
  Pressable* hitTest(Vec2 referencePoint) const;
  // The centre of an element's box, in screen pixels (for scripts and tests).
  Vec2 screenCenterOf(const Rect& rect) const { return toScreen(rect.box().center()); }

  void onInputStage() override;
  void onSceneReplaced() override { m_captured.clear(); }

  // Feedback hooks (the game plays its clicks here): a button clicked, and a press on a greyed
  // (not interactable) button that nothing lies above.
  std::function<void()> onButtonClicked;
  std::function<void()> onGreyedButtonPressed;

 private:
  friend class Rect;
  friend class Pressable;
  void track(Rect& rect) { m_rects.emplace_back(rect); }
  void dispatch(const PointerEvent& event);
  bool greyedButtonAt(Vec2 referencePoint) const;

  // Every element created, in creation order; gone ones are dropped as drawOrder meets them.
  mutable std::vector<Ref<Rect>> m_rects;

  Vec2 m_screen{kReferenceWidth, kReferenceHeight};
  Vec4 m_safeInsets{0.0f};  // screen pixels
  std::map<int, Ref<Pressable>> m_captured;  // finger -> what it pressed
  uint64_t m_inputStages = 0;                // input stages run so far
  uint64_t m_dispatching = 0;                // the one running now, 0 between them
};

}  // namespace sv
