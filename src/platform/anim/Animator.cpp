#include "platform/anim/Animator.h"

#include <cmath>

namespace sv {

float Animator::GetFloat(std::string_view name) const {
  auto found = m_floats.find(name);
  return found == m_floats.end() ? 0.0f : found->second;
}

bool Animator::GetBool(std::string_view name) const {
  auto found = m_bools.find(name);
  return found != m_bools.end() && found->second;
}

bool Animator::ConsumeTrigger(std::string_view name) {
  auto found = m_triggers.find(name);
  if (found == m_triggers.end() || !found->second) return false;
  found->second = false;
  return true;
}

Animator* SwingPose::findAnimator() const {
  for (Node* up = &node(); up; up = up->parent())
    if (Animator* animator = up->object().get<Animator>()) return animator;
  return nullptr;
}

void SwingPose::onStart() { m_rest = node().localRotation(); }

void SwingPose::onFrame() {
  constexpr float kTwoPi = 6.2831853f;
  const Animator* animator = findAnimator();
  const float speed = animator ? animator->GetFloat(parameter) : 0.0f;
  const float dt = world().deltaTime();
  // Ease the amplitude so starting and stopping look soft rather than snapping.
  const float target = std::fabs(speed) * degreesAtFullSpeed;
  m_amplitude += (target - m_amplitude) * std::fmin(1.0f, dt * 10.0f);
  m_cycle = std::fmod(m_cycle + dt * cyclesPerSecondAtFullSpeed * std::fmax(std::fabs(speed), 0.35f), 1.0f);
  m_idleCycle = std::fmod(m_idleCycle + dt * idleCyclesPerSecond, 1.0f);
  const float swing = m_amplitude * std::sin((m_cycle + phase) * kTwoPi);
  const float idle = idleDegrees * std::sin((m_idleCycle + phase) * kTwoPi) * (1.0f - std::fmin(1.0f, std::fabs(speed)));
  node().setLocalRotation(m_rest * glm::angleAxis(glm::radians(swing + idle), glm::normalize(axis)));
}

}  // namespace sv
