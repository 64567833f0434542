// On a panel that takes over the screen in the town (a challenge, the result panel, the build
// menu): while it is up, the town's own HUD (money, pause, home, minimap) and controls (stick,
// Take, Build, Map) are hidden, so nothing of them shows beside or through the panel at any
// screen shape: never two pause buttons, never a coin peeking out behind "Reward".
#pragma once

#include "platform/core/World.h"

namespace sv {

class HudCover : public Component {
 protected:
  bool hasFrameHooks() const override { return false; }
  void onEnable() override { Cover(true); }
  void onDisable() override { Cover(false); }
  void onRemove() override { Cover(false); }

 private:
  void Cover(bool on);
  bool m_covering = false;
};

}  // namespace sv
