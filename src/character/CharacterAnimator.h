#pragma once

#include <string_view>

#include "platform/anim/Animator.h"
#include "platform/core/World.h"

namespace sv {

// Switches the shown character's walk on and off with the stick, and sets the walking speed.
class CharacterAnimator : public Component {
 public:
  Ref<Animator> m_animator;  // set by the movement when the character starts

  void Set_Animator(std::string_view str, bool dieuKien);
  void Set_Trigger(std::string_view str);

 protected:
  void onFrame() override;
};

}  // namespace sv
