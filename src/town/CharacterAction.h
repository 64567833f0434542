// On the player character: the town's three action buttons. Take opens the challenge of the
// carrier found last, Build opens the build menu next to the home plot, Map does nothing.
#pragma once

#include <array>

#include "platform/core/Template.h"
#include "platform/ui/Button.h"
#include "town/CharacterCollision.h"

namespace sv {

class CharacterAction : public Component {
 public:
  struct ButtonMain {
    Ref<Button> m_button_Take;
    Ref<Button> m_button_Build;
    Ref<Button> m_button_Map;
  };

  // The challenge panel of each kind, index-aligned with MissionKinds().
  std::array<Template, kMissionKindCount> m_challenges;
  ButtonMain m_buttonMain;
  Template m_canvas_Builder;
  Ref<CharacterCollision> m_characterCollision;

 protected:
  void onCreate() override { Init(); }
  void onPhysicsStep() override;

 private:
  void Init();
  void Click_Button_Take();
  void Click_Button_Build();
  void Click_Button_Map();
};

}  // namespace sv
