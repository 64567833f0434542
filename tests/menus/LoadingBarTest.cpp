#include <gtest/gtest.h>

#include <vector>

#include "platform/services/DebugLog.h"
#include "menus/MenuFixture.h"

namespace sv {
namespace {

using testing::kFrameSeconds;
using testing::kTownIndex;

class MenuLoadingBar : public testing::MenuTest {
 protected:
  // Frames until the town has replaced the menu, checking the bar's range and that the bar's
  // final fill is only ever reported once the load is ready. Fails after `limit` frames.
  int framesUntilTown(int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
      const bool wasReady = loadReady;
      frames(1);
      if (world.sceneBuildIndex() == kTownIndex) return frame;
      const float value = bar();
      EXPECT_GE(value, 0.0f) << "frame " << frame;
      EXPECT_LE(value, 1.0f) << "frame " << frame;
      // One animation at a time: the bar only ever moves forward.
      EXPECT_GE(value, previous) << "frame " << frame;
      previous = value;
      trace.push_back(value);
      if (menu().loadingComplete()) {
        EXPECT_GE(value, 0.99f) << "complete with the bar unfilled, frame " << frame;
      }
      // The animation toward 1.0 starts in the first frame that sees the load ready, and takes
      // a second: it cannot have finished before.
      if (!wasReady) {
        EXPECT_FALSE(menu().loadingComplete()) << "complete before the load was ready, frame " << frame;
        EXPECT_LE(value, 0.2f + 1e-5f) << "past the first stretch before the load was ready, frame " << frame;
      }
      loadReady = loadReady || world.frameCount() > readyAfterFrame;
    }
    ADD_FAILURE() << "the town did not replace the menu within " << limit << " frames";
    return limit;
  }

  bool loadReady = false;
  uint64_t readyAfterFrame = 0;
  float previous = 0.0f;
  std::vector<float> trace;  // the bar after each frame of the change
};

TEST_F(MenuLoadingBar, InstantLoadReplacesTheMenuAfterAboutOneSecond) {
  openMenuPastSplash();
  ASSERT_TRUE(tap("Button_Play"));  // the frame of the tap ends with the load ready
  EXPECT_TRUE(active("Panel_Loading"));
  EXPECT_FALSE(find("Character")->activeSelf()) << "Play hides the menu's character";
  EXPECT_TRUE(menu().changingScene());
  readyAfterFrame = world.frameCount();
  const int frame = framesUntilTown(600);
  // Eased toward 1.0 alone, the bar is nearly full half-way; an animation toward 0.2 still
  // running beside it would hold it back near two thirds.
  ASSERT_GT(trace.size(), 30u);
  EXPECT_GT(trace[30], 0.95f);
  // The later of the one-second wait and the bar's one-second fill, plus the frame that allows
  // activation: about one second of game time.
  const float seconds = static_cast<float>(frame) * kFrameSeconds;
  EXPECT_GE(seconds, 1.0f);
  EXPECT_LE(seconds, 1.1f);
  EXPECT_EQ(find("StartMenu"), nullptr);
  EXPECT_NE(find("GamePlay"), nullptr);
}

TEST_F(MenuLoadingBar, SlowLoadHoldsTheBarAtTheFirstStretchAndNeverCompletesEarly) {
  world.setPreparationFrames(10 * 60);  // ten seconds of loading
  openMenuPastSplash();
  ASSERT_TRUE(tap("Button_Play"));
  readyAfterFrame = world.frameCount() + 10 * 60 - 1;
  const int frame = framesUntilTown(20 * 60);
  EXPECT_GE(static_cast<float>(frame) * kFrameSeconds, 11.0f);
  EXPECT_LE(static_cast<float>(frame) * kFrameSeconds, 11.2f);
}

TEST_F(MenuLoadingBar, BarEasesToTheFirstStretchWithinASecondWhileTheLoadRuns) {
  world.setPreparationFrames(5 * 60);
  openMenuPastSplash();
  ASSERT_TRUE(tap("Button_Play"));
  EXPECT_FLOAT_EQ(bar(), 0.0f) << "the first step of the animation leaves the bar where it is";
  seconds(1.1f);
  EXPECT_NEAR(bar(), 0.2f, 0.01f);
  EXPECT_FALSE(menu().loadingComplete());
  seconds(2.0f);
  EXPECT_NEAR(bar(), 0.2f, 0.01f) << "the bar does not follow the load's progress";
}

TEST_F(MenuLoadingBar, ChangeStartedWhileGameTimeStandsStillStillCompletes) {
  openMenuPastSplash();
  world.setTimeScale(0.0f);
  menu().Click_Button_Play(testing::kTownName);
  EXPECT_FLOAT_EQ(world.timeScale(), 1.0f);
  framesUntilTown(600);
  EXPECT_EQ(world.sceneBuildIndex(), kTownIndex);
}

TEST_F(MenuLoadingBar, SecondRequestAndUnknownSceneLeaveTheChangeAlone) {
  openMenuPastSplash();
  {
    DebugLog::Capture log;
    menu().Event_ChangeScene("NoSuchScene");
    EXPECT_EQ(log.count("NoSuchScene"), 1u) << log.text();
  }
  EXPECT_FALSE(menu().changingScene());
  EXPECT_FALSE(active("Panel_Loading"));
  frames(2);
  menu().Event_ChangeScene(testing::kTownName);
  frames(30);
  const float halfway = bar();
  menu().Event_ChangeScene(testing::kTownName);  // must not restart the bar
  EXPECT_FLOAT_EQ(bar(), halfway);
  previous = halfway;
  readyAfterFrame = world.frameCount();
  loadReady = true;
  framesUntilTown(600);
}

}  // namespace
}  // namespace sv
