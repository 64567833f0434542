// A component that stops game time while it is enabled on an active object (a time scale of
// 0: no clock, timer or body moves) and gives back the time scale it found when it goes, by
// being disabled, its object hidden or removed, or ReleaseTime. Full-screen cards that stand
// the game still derive from it.
#pragma once

#include "platform/core/World.h"

namespace sv {

class GameTimeHold : public Component {
 public:
  // Gives time back now; later releases do nothing until the next hold.
  void ReleaseTime();

 protected:
  bool hasFrameHooks() const override { return false; }
  void onEnable() override;
  void onDisable() override { ReleaseTime(); }
  void onRemove() override { ReleaseTime(); }

 private:
  bool m_holdingTime = false;
  float m_timeScaleBefore = 1.0f;
};

}  // namespace sv
