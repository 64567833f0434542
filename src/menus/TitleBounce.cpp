#include "menus/TitleBounce.h"

#include <cmath>
#include <numbers>

#include "platform/ui/Rect.h"

namespace sv {

void TitleBounce::onStart() {
  if (Rect* rect = object().get<Rect>()) m_rest = rect->position;
  m_startTime = world().time();
}

void TitleBounce::onFrame() {
  Rect* rect = object().get<Rect>();
  if (rect == nullptr) return;
  // |sin| gives the quick turn at the bottom and the slow top of a bounce.
  const double phase = std::numbers::pi * bouncesPerSecond * (world().time() - m_startTime);
  rect->position = m_rest - Vec2(0.0f, height * static_cast<float>(std::fabs(std::sin(phase))));
}

}  // namespace sv
