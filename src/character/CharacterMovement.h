// Turns the on-screen stick into the character's walk: the stick's vertical axis walks along
// the camera node's view (forward or back), its horizontal axis turns the camera node while
// walking, and horizontal finger drags over the drag area turn the camera node too.
//
// Whenever a panel covers the town (anything modal over the stick: the build menu, a
// challenge, the result panel, the help, the pause curtain, an advertisement) or the movement
// is switched off, the character stands still at once: its walk stops, and the stick lets go
// of its finger and of the keys held, which must be pressed again to walk.
#pragma once

#include "platform/input/Joystick.h"
#include "platform/physics/LayerMask.h"
#include "platform/ui/Rect.h"
#include "state/Singleton.h"

namespace sv {

class CharacterBody;

// The movement's tuning and scene references.
struct CharacterProperties {
  float m_Speed_Move = 0.0f;  // the walk's speed factor; 400 once the stick has been pushed
  Ref<Joystick> m_variableJoystick;
  Ref<CharacterBody> m_rigid;
  Ref<Rect> _rectTrans;        // drags in here turn the camera node
  Vec2 inputVector{0.0f};      // direction of the last drag
  float m_speedRotate = 0.01f;  // degrees of turn per pixel of drag per second of step time
  LayerMask m_layerCheckUi;
  Ref<Node> m_mainCamera;      // the camera node: it steers the walk and this turns it
  Ref<SceneObject> m_audioSource;
};

class CharacterMovement : public Singleton<CharacterMovement> {
 public:
  CharacterProperties m_characterProperties;
  Ref<SceneObject> m_Object_Radar;  // the minimap; the build button and menu hide and show it
  Vec3 m_angleOffset{0.0f};

  bool CheckUiRaycast(Vec2 inputTouch) const;
  // The stick's vertical value, 0 when the scene has no stick.
  float StickVertical() const;
  // Whether something modal lies over the stick (or the stick is hidden), so the town is covered.
  bool TownCovered() const;
  // Stops the walk and lets go of the stick. Runs at every step while the town is covered; while
  // the movement is switched off, whoever switched it off calls it at every step, since the
  // physics would otherwise carry on any push it gets out of a wall (friction is 0).
  void StandStill();

 protected:
  void onStart() override;
  void onPhysicsStep() override;
  void onFrame() override;
  void onDisable() override { StandStill(); }

 private:
  void TurnCameraByDrags(float stepSeconds);
};

}  // namespace sv
