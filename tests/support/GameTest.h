// The fixture every game test starts from: a fresh runtime (an empty in-memory preference
// store, a seeded shared generator, no log captures) with a fresh world on it, and progress at
// its start values. Both are thrown away whole with the test.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "platform/core/World.h"
#include "platform/services/Preferences.h"
#include "platform/services/Runtime.h"
#include "platform/services/SharedRandom.h"
#include "platform/ui/Interface.h"
#include "state/GameData.h"

namespace sv::testing {

inline constexpr float kFrameSeconds = 1.0f / 60.0f;

class GameTest : public ::testing::Test {
 protected:
  GameTest() { GameData::ResetToStartValues(); }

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

  Runtime runtime{20261223};
  World world{runtime};
};

}  // namespace sv::testing
