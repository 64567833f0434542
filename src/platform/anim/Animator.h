// An animation controller: named float and bool parameters and triggers that pose components
// (SwingPose) read each frame. Setting an unknown name creates it, so a model's poses and the
// game agree only on names ("Speed_f").
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/DataOnly.h"
#include "platform/core/World.h"

namespace sv {

class Animator : public DataOnly<Animator> {
 public:
  void SetFloat(std::string_view name, float value) { m_floats[std::string(name)] = value; }
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value) { m_bools[std::string(name)] = value; }
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name) { m_triggers[std::string(name)] = true; }
  // True once per SetTrigger: the pose that reacts to it consumes it.
  bool ConsumeTrigger(std::string_view name);

 private:
  std::map<std::string, float, std::less<>> m_floats;
  std::map<std::string, bool, std::less<>> m_bools;
  std::map<std::string, bool, std::less<>> m_triggers;
};

// Swings its node about a local axis, like a leg or an arm: the swing's speed and size follow
// a float parameter of the nearest Animator above it (0 stands still and eases back to rest).
class SwingPose : public Component {
 public:
  std::string parameter = "Speed_f";
  Vec3 axis{1, 0, 0};
  float degreesAtFullSpeed = 35.0f;  // swing amplitude when the parameter is 1
  float cyclesPerSecondAtFullSpeed = 2.2f;
  float phase = 0.0f;  // 0..1 of a cycle: opposite limbs use 0 and 0.5
  // An always-on gentle motion (townspeople breathing) when the parameter is 0.
  float idleDegrees = 0.0f;
  float idleCyclesPerSecond = 0.5f;

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  Animator* findAnimator() const;
  Quat m_rest = IdentityRotation();
  float m_cycle = 0.0f;
  float m_amplitude = 0.0f;
  float m_idleCycle = 0.0f;
};

}  // namespace sv
