/*
 * Turns one finger's place on the pad into a push and moves the knob to match. Press and drag both
 * go through follow, which stores the push, while value chooses between finger and keyboard each
 * time it is read. A finger id of -1 marks the pad as free.
 */
#include "platform/input/Joystick.h"

#include <algorithm>
#include <cmath>

namespace sv {

Vec2 Joystick::value() const {
  Vec2 v = m_finger >= 0 ? m_fingerValue : m_keyboard;
  const float length = glm::length(v);
  // Shortens a keyboard diagonal: (1, 1) becomes about (0.71, 0.71), no faster than a straight
  // push.
  if (length > 1.0f) v /= length;
  if (glm::length(v) < deadZone) return Vec2(0.0f);
  return Vec2(std::clamp(v.x, -1.0f, 1.0f), std::clamp(v.y, -1.0f, 1.0f));
}

void Joystick::onPress(int finger, Vec2 point) {
  if (m_finger >= 0) return;  // already held by another finger
  m_finger = finger;
  follow(point);
}

void Joystick::onDrag(int finger, Vec2 point) {
  if (finger == m_finger) follow(point);
}

void Joystick::onRelease(int finger, Vec2, bool) {
  if (finger != m_finger) return;
  m_finger = -1;
  m_fingerValue = Vec2(0.0f);
  placeKnob();
}

void Joystick::letGo() {
  m_finger = -1;
  m_fingerValue = Vec2(0.0f);
  m_keyboard = Vec2(0.0f);
  ++m_letGoCount;
  placeKnob();
}

void Joystick::onDisable() {
  m_finger = -1;
  m_fingerValue = Vec2(0.0f);
}

void Joystick::follow(Vec2 point) {
  const Rect* rect = object().get<Rect>();
  if (!rect) return;
  const Box box = rect->box();
  // At least one pixel, so an empty box cannot cause a division by zero.
  const float radius = std::max(1.0f, std::min(box.size().x, box.size().y) * 0.5f);
  Vec2 offset = (point - box.center()) / radius;
  offset.y = -offset.y;  // screen y grows downward; pushing up walks forward
  const float length = glm::length(offset);
  m_fingerValue = length > 1.0f ? offset / length : offset;
  placeKnob();
}

void Joystick::placeKnob() {
  Node* knob = node().find("Knob");
  const Rect* rect = object().get<Rect>();
  if (!knob || !rect) return;
  if (Rect* knobRect = knob->object().get<Rect>()) {
    const float radius = std::min(rect->box().size().x, rect->box().size().y) * 0.5f;
    const Vec2 v = m_finger >= 0 ? m_fingerValue : m_keyboard;
    // Flips y back to screen direction; with radius 50, a full push right moves the knob 30.
    knobRect->position = Vec2(v.x, -v.y) * radius * 0.6f;
  }
}

}  // namespace sv
