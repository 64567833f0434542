// A speaker button: reads its label aloud, a question in words ("forty-five divided by five,
// times eight plus six"), other text as it stands. The component sits on a holder that stays
// active, and shows its button only while a voice can be heard (a voice exists and the voice
// switch is on).
#pragma once

#include "platform/ui/Widgets.h"

namespace sv {

class SpeakButton : public Component {
 public:
  Ref<Label> m_source;         // scene: what to read
  bool m_readAsQuestion = false;
  Ref<SceneObject> m_button;   // scene: the button, a child of this holder

  void Click_Speak();

 protected:
  void onEnable() override { ShowWhenHeard(); }
  void onFrame() override { ShowWhenHeard(); }

 private:
  void ShowWhenHeard();
};

}  // namespace sv
