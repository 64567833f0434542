// A button that acts only when held: while a finger stays on it, its progress fills over
// holdSeconds (real time, so a paused game still fills it), and when full it acts once. A finger
// lifted early, or slid off, empties it; a lift before it is full also tells onTapped, so that
// the screen can say how the button works. A tap, however often repeated, never acts.
#pragma once

#include <functional>

#include "platform/ui/Pressable.h"

namespace sv {

class HoldButton : public Pressable {
 public:
  float holdSeconds = 2.0f;
  std::function<void()> onHeld;
  std::function<void()> onTapped;

  // 0 (not held) .. 1 (acted).
  float progress() const { return holdSeconds > 0.0f ? m_held / holdSeconds : 1.0f; }

  void onPress(int finger, Vec2 point) override;
  void onDrag(int finger, Vec2 point) override;
  void onRelease(int finger, Vec2 point, bool inside) override;

 protected:
  void onFrame() override;
  void onDisable() override;

 private:
  void reset();
  int m_finger = -1;  // the finger holding it, or -1
  float m_held = 0.0f;
  bool m_acted = false;  // full: acts no more until the finger lifts
  bool m_off = false;    // the finger slid off: it fills again only once it is back
};

}  // namespace sv
