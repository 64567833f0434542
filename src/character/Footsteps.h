// Footsteps while the character walks: a soft step every m_stepSeconds of game time while the
// stick is pushed forward or back.
#pragma once

#include "platform/core/World.h"

namespace sv {

class Footsteps : public Component {
 public:
  float m_stepSeconds = 0.36f;

 protected:
  void onFrame() override;

 private:
  float m_sinceStep = 0.0f;
};

}  // namespace sv
