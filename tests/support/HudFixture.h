// A town interface on its own: the HUD (UIManager with the real result-panel template) in a
// scene registered at build index 1, with the start menu registered at 0.
#pragma once

#include "scenes/GameScenes.h"
#include "scenes/HudBuilder.h"
#include "support/GameTest.h"
#include "town/UIManager.h"

namespace sv::testing {

class HudTest : public GameTest {
 protected:
  HudTest() {
    RegisterGameScenes(world);
    world.registerScene(1, "HudOnly", [](World& w) { BuildHud(w); });
    world.loadSceneNow(1);
    frames(1);
  }

  UIManager& hud() { return *UIManager::Instance(); }
  // The text of the topmost active label named `name`, or "<none>".
  std::string labelText(std::string_view name) {
    std::string text = "<none>";
    for (Rect* rect : world.service<Interface>().drawOrder())
      if (rect->object().name() == name)
        if (Label* label = rect->object().get<Label>()) text = label->text;
    return text;
  }
  // Whether an active object with that name is on screen.
  bool shown(std::string_view name) {
    for (Rect* rect : world.service<Interface>().drawOrder())
      if (rect->object().name() == name) return true;
    return false;
  }
};

}  // namespace sv::testing
