// Desktop keys for the game: arrows and WASD push the on-screen joystick, Escape is the town's
// pause button. Phones never see it.
#pragma once

#include <set>

#include "platform/core/World.h"

namespace sv {

class KeyboardControls {
 public:
  explicit KeyboardControls(World& world) : m_world(world) {}
  // The app's key hook: GLFW key codes (platform/app/Keys.h), down or up.
  void onKey(int key, bool down);

 private:
  void pushStick();
  World& m_world;
  std::set<int> m_held;
  int m_letGoesSeen = 0;  // the sticks' let-go counts when the held keys were last valid
};

}  // namespace sv
