// Coins heard: a rising jingle whenever the balance grows, a falling one whenever it shrinks,
// whatever changed it (a reward, a purchase, a fall into the pond, the way home).
#pragma once

#include <cstdint>

#include "platform/core/World.h"

namespace sv {

class MoneySounds : public Component {
 protected:
  void onFrame() override;

 private:
  int32_t m_lastMoney = 0;
  bool m_known = false;  // the first frame only learns the balance (the scene has just loaded it)
};

}  // namespace sv
