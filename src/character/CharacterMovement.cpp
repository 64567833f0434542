#include "character/CharacterMovement.h"

#include <cmath>
#include <string>

#include "character/CharacterAnimator.h"
#include "platform/anim/Animator.h"
#include "platform/input/Touches.h"
#include "platform/physics/CharacterBody.h"
#include "platform/services/DebugLog.h"
#include "platform/ui/Interface.h"
#include "state/GameData.h"

namespace sv {

bool CharacterMovement::CheckUiRaycast(Vec2) const { return false; }

float CharacterMovement::StickVertical() const {
  const Joystick* stick = m_characterProperties.m_variableJoystick.get();
  return stick ? stick->Vertical() : 0.0f;
}

bool CharacterMovement::TownCovered() const {
  const Joystick* stick = m_characterProperties.m_variableJoystick.get();
  if (!stick) return false;
  if (!stick->isActiveAndEnabled()) return true;
  const Rect* pad = stick->object().get<Rect>();
  return pad && world().service<Interface>().hitTest(pad->box().center()) != stick;
}

void CharacterMovement::StandStill() {
  if (Joystick* stick = m_characterProperties.m_variableJoystick.get()) stick->letGo();
  if (CharacterBody* body = m_characterProperties.m_rigid.get()) {
    const Vec3 velocity = body->velocity();
    body->setVelocity(Vec3(0.0f, velocity.y, 0.0f));
  }
}

// Frame hooks run after the taps, so a panel opened by this frame's taps stops the character
// before the next physics step; they also run while game time stands still (the curtain).
void CharacterMovement::onFrame() {
  if (TownCovered()) StandStill();
}

void CharacterMovement::onStart() {
  Node* model = node().child(GameData::m_number_Character);
  if (model == nullptr) {
    DebugLog::Error("the character has no model " + std::to_string(GameData::m_number_Character) +
                    "; showing the default one");
    model = node().child(0);
  }
  if (model == nullptr) return;
  model->object().setActive(true);
  if (CharacterAnimator* animator = object().get<CharacterAnimator>())
    animator->m_animator = Ref<Animator>(model->object().getInChildren<Animator>());
}

void CharacterMovement::onPhysicsStep() {
  CharacterProperties& p = m_characterProperties;
  const float step = world().physicsStepLength();
  Node* camera = p.m_mainCamera.get();
  if (TownCovered()) {
    StandStill();
    return;
  }
  const Joystick* stick = p.m_variableJoystick.get();
  const float vertical = stick ? stick->Vertical() : 0.0f;
  Vec3 direction(0.0f);
  if (std::fabs(vertical) >= 0.01f && camera) {
    const Vec3 forward = camera->forward();
    Quat facing = camera->rotation();
    if (vertical < 0.0f) {
      direction = -forward;
      const Vec3 euler = camera->eulerAngles();
      facing = RotationFromEuler(Vec3(euler.x, euler.y + 180.0f, euler.z));
    } else {
      direction = forward;
    }
    node().setRotation(Nlerp(node().rotation(), facing, 0.25f));
    const float horizontal = stick ? stick->Horizontal() : 0.0f;
    const float turn = vertical >= 0.0f ? horizontal : -horizontal;
    camera->rotate(node().up() * turn);
  }
  if (CharacterBody* body = p.m_rigid.get()) {
    const Vec3 velocity = body->velocity();
    body->setVelocity(Vec3(direction.x * p.m_Speed_Move * step, velocity.y, direction.z * p.m_Speed_Move * step));
  }
  TurnCameraByDrags(step);
}

void CharacterMovement::TurnCameraByDrags(float stepSeconds) {
  CharacterProperties& p = m_characterProperties;
  const Rect* area = p._rectTrans.get();
  Node* camera = p.m_mainCamera.get();
  if (!area || !camera) return;
  const Interface& ui = world().service<Interface>();
  const Box box = area->box();
  for (const Touch& touch : world().service<Touches>().current()) {
    if (!box.contains(ui.toReference(touch.position))) continue;
    switch (touch.phase) {
      case TouchPhase::Moved:
        p.inputVector = glm::length(touch.delta) > 0.0f ? glm::normalize(touch.delta) : Vec2(0.0f);
        camera->rotate(Vec3(0.0f, touch.delta.x * stepSeconds * p.m_speedRotate, 0.0f));
        break;
      case TouchPhase::Stationary:
      case TouchPhase::Ended:
        p.inputVector = Vec2(0.0f);
        break;
      case TouchPhase::Began:
      case TouchPhase::Canceled:
        break;
    }
  }
}

}  // namespace sv
