#include "platform/ui/HoldButton.h"

namespace sv {

void HoldButton::onPress(int finger, Vec2) {
  if (m_finger >= 0) return;  // a second finger changes nothing
  m_finger = finger;
  m_held = 0.0f;
  m_acted = false;
  m_off = false;
}

void HoldButton::onDrag(int finger, Vec2 point) {
  if (finger != m_finger) return;
  const Rect* rect = object().get<Rect>();
  m_off = rect == nullptr || !rect->box().contains(point);
  if (m_off) m_held = 0.0f;
}

void HoldButton::onRelease(int finger, Vec2, bool) {
  if (finger != m_finger) return;
  const bool early = !m_acted;
  reset();
  if (early && onTapped) onTapped();
}

void HoldButton::onFrame() {
  if (m_finger < 0 || m_acted || m_off || !interactable) return;
  m_held += world().unscaledDeltaTime();
  if (m_held < holdSeconds) return;
  m_held = holdSeconds;
  m_acted = true;
  if (onHeld) onHeld();
}

void HoldButton::onDisable() {
  reset();
}

void HoldButton::reset() {
  m_finger = -1;
  m_held = 0.0f;
  m_acted = false;
  m_off = false;
}

}  // namespace sv
