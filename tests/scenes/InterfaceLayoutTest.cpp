#include <gtest/gtest.h>

#include "scenes/HudBuilder.h"
#include "scenes/ResultPanelTemplate.h"
#include "support/GameTest.h"
#include "support/LayoutCheck.h"

namespace sv {
namespace {

using InterfaceLayout = testing::GameTest;

TEST_F(InterfaceLayout, ResultPanelAndHudFitWithoutOverlapsAndWithFingerSizedButtons) {
  for (Vec2 screen : {Vec2(1920, 1080), Vec2(2340, 1080), Vec2(2560, 1080), Vec2(1280, 720)}) {
    world.service<Interface>().setScreenSize(screen);
    SceneObject& hud = BuildHud(world);
    SceneObject& panel = world.clone(ResultPanelTemplate());
    std::vector<std::string> faults;
    testing::CheckLayout(*hud.get<Rect>(), faults);
    testing::CheckLayout(*panel.get<Rect>(), faults, {{"Button_Reward_X2", "Button_Revive"}});
    for (const std::string& fault : faults) ADD_FAILURE() << fault << " at " << screen.x << "x" << screen.y;
    hud.remove();
    panel.remove();
    frames(1);
  }
}

}  // namespace
}  // namespace sv
