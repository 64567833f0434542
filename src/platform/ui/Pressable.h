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

 protected:
  // Notes when it came on screen: see Interface on presses during the taps that showed it.
  // A subclass with its own onEnable calls this one.
  void onEnable() override;

 private:
  friend class Interface;
  int m_fingers = 0;
  uint64_t m_shownInInputStage = 0;  // the interface's input stage it appeared in, or 0
};

}  // namespace sv
