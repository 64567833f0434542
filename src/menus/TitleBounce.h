// Bounces an interface element up and down on its place (the splash's title), like a ball
// that never quite lands.
#pragma once

#include "platform/core/World.h"

namespace sv {

class TitleBounce : public Component {
 public:
  float height = 40.0f;             // reference pixels at the top of a bounce
  float bouncesPerSecond = 1.2f;

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  Vec2 m_rest{0.0f};
  double m_startTime = 0.0;
};

}  // namespace sv
