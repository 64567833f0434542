#include "platform/core/GameTimeHold.h"

namespace sv {

void GameTimeHold::onEnable() {
  if (m_holdingTime) return;
  m_holdingTime = true;
  m_timeScaleBefore = world().timeScale();
  world().setTimeScale(0.0f);
}

void GameTimeHold::ReleaseTime() {
  if (!m_holdingTime) return;
  m_holdingTime = false;
  world().setTimeScale(m_timeScaleBefore);
}

}  // namespace sv
