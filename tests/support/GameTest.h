// The fixture every game test starts from: a fresh world, an empty in-memory preference
// store, progress at its start values and a seeded shared generator.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "platform/core/World.h"
#include "platform/services/Preferences.h"
#include "platform/services/SharedRandom.h"
#include "platform/ui/Interface.h"
#include "state/GameData.h"

namespace sv::testing {

inline constexpr float kFrameSeconds = 1.0f / 60.0f;

class GameTest : public ::testing::Test {
 protected:
  GameTest() {
    Preferences::Use(nullptr);
    GameData::ResetToStartValues();
    SharedRandom::Seed(20261223);
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i) world.advance(kFrameSeconds);
  }
  void seconds(float gameSeconds) { frames(static_cast<int>(gameSeconds / kFrameSeconds + 0.5f)); }

  // Taps the centre of the topmost active interface element named `name`, then runs the frame
  // that delivers it. Fails the test when there is none.
  bool tap(std::string_view name) {
    Interface& ui = world.service<Interface>();
    Rect* target = nullptr;
    for (Rect* rect : ui.drawOrder())
      if (rect->object().name() == name) target = rect;
    if (target == nullptr) {
      ADD_FAILURE() << "nothing active is named " << name;
      return false;
    }
    world.service<Touches>().tap(ui.screenCenterOf(*target));
    frames(1);
    return true;
  }

  World world;
};

}  // namespace sv::testing
