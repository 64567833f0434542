// Home's question card inside a challenge ("Leave this challenge?"). While it is up game time
// stands still, as it does under the town's map: a child thinking it over hears no ticking,
// and no clock runs out behind the card. Closing the card gives time back as it was.
#pragma once

#include "platform/core/World.h"

namespace sv {

class LeaveCard : public Component {
 public:
  // Gives time back before a leave, so that the way home's own time rule is the last word.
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
