#include "challenges/LeaveCard.h"

namespace sv {

void LeaveCard::onEnable() {
  if (m_holdingTime) return;
  m_holdingTime = true;
  m_timeScaleBefore = world().timeScale();
  world().setTimeScale(0.0f);
}

void LeaveCard::ReleaseTime() {
  if (!m_holdingTime) return;
  m_holdingTime = false;
  world().setTimeScale(m_timeScaleBefore);
}

}  // namespace sv
