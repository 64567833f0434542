// The on-screen joystick: a round pad that captures the finger that presses inside it and
// follows that finger until it lifts, so a second finger stays free for the camera or a button.
// Horizontal() and Vertical() lie in -1..1 (up is +1). Its child "Knob" is moved under the
// finger so the interface draws the stick where it is.
#pragma once

#include "platform/ui/Pressable.h"

namespace sv {

class Joystick : public Pressable {
 public:
  float deadZone = 0.05f;  // fraction of the radius that still reads 0

  float Horizontal() const { return value().x; }
  float Vertical() const { return value().y; }
  Vec2 value() const;

  // A push from the keyboard (arrows / WASD), each axis -1..1; a finger on the pad wins.
  void setKeyboardPush(Vec2 push) {
    m_keyboard = push;
    placeKnob();
  }

  // Drops the finger (and the keyboard's push) and puts the knob back in the middle, as if
  // the finger had lifted: a finger still down must lift and press again to push it. Counted,
  // so the keyboard can forget the keys held at that moment.
  void letGo();
  int letGoCount() const { return m_letGoCount; }

  void onPress(int finger, Vec2 point) override;
  void onDrag(int finger, Vec2 point) override;
  void onRelease(int finger, Vec2 point, bool inside) override;

 protected:
  void onDisable() override;

 private:
  void follow(Vec2 point);
  void placeKnob();
  int m_finger = -1;
  Vec2 m_fingerValue{0.0f};
  Vec2 m_keyboard{0.0f};
  int m_letGoCount = 0;
};

}  // namespace sv
