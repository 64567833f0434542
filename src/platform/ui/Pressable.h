// Something a finger can press: buttons and the joystick. The interface hands a press to the
// topmost active, interactable pressable under the finger and then keeps sending that finger's
// moves and release to it alone.
#pragma once

#include "platform/core/World.h"
#include "platform/ui/Rect.h"

namespace sv {

class Pressable : public Component {
 public:
  bool interactable = true;
  bool pressed() const { return m_fingers > 0; }

  virtual void onPress(int /*finger*/, Vec2 /*referencePoint*/) {}
  virtual void onDrag(int /*finger*/, Vec2 /*referencePoint*/) {}
  // inside: the finger was released over the element
  virtual void onRelease(int /*finger*/, Vec2 /*referencePoint*/, bool /*inside*/) {}

 private:
  friend class Interface;
  int m_fingers = 0;
};

}  // namespace sv
