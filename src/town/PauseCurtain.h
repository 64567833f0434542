#pragma once

#include "platform/core/World.h"

namespace sv {

// While game time stands still, covers the town with a modal "Paused" panel and its big
// resume button, so a child sees why nothing moves and cannot start a mission meanwhile.
class PauseCurtain : public Component {
 public:
  Ref<SceneObject> m_curtain;

 protected:
  void onFrame() override {
    if (SceneObject* curtain = m_curtain.get()) {
      const bool paused = world().timeScale() <= 0.0f;
      if (curtain->activeSelf() != paused) curtain->setActive(paused);
    }
  }
};

}  // namespace sv
