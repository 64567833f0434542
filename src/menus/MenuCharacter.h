// The character standing on the start menu's stage: of its node's children (child index =
// character number, as on the town's character), it shows the chosen one, so a pick in the
// selection panel shows at once, and it sways gently to look alive.
#pragma once

#include "platform/core/World.h"

namespace sv {

class MenuCharacter : public Component {
 public:
  float facingDegrees = 180.0f;  // models face +z; the menu's camera looks along +z
  float swayDegrees = 18.0f;
  float swayCyclesPerSecond = 0.15f;

 protected:
  void onEnable() override { ShowChosen(); }
  void onFrame() override;

 private:
  void ShowChosen();
};

}  // namespace sv
