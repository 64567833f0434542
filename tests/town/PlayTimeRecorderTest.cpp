// The town's play time reaches the parents' report however the visit ends.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/AppLifecycle.h"
#include "state/ProgressRecord.h"
#include "support/GameTest.h"
#include "town/PlayTimeRecorder.h"

namespace sv {
namespace {

constexpr int32_t kToday = 20811;

class PlayTimeRecorderTest : public testing::GameTest {
 protected:
  PlayTimeRecorderTest() {
    SetProgressTodayForTests(kToday);
    world.build([&] { town = &world.create("Town"); });
    town->add<PlayTimeRecorder>();
  }
  ~PlayTimeRecorderTest() override { SetProgressTodayForTests(std::nullopt); }

  int32_t savedSeconds() {
    const std::vector<DayRecord> days = ReadProgressDays();
    return days.empty() ? 0 : days.back().seconds;
  }
  // Quarter-second frames add up exactly, so the saved seconds can be compared exactly.
  void play(float gameSeconds) {
    for (float t = 0.0f; t < gameSeconds; t += 0.25f) world.advance(0.25f);
  }
  void going(AppLifecycle::Going why) { world.service<AppLifecycle>().notify(why); }

  SceneObject* town = nullptr;
};

TEST_F(PlayTimeRecorderTest, AVisitCountsInFullHoweverItEnds) {
  enum class Ending { Closing, Hidden, TownLeft };
  struct Case {
    const char* ending;
    float played;
    Ending end;
  };
  // The town goes in the last case.
  const Case cases[] = {
      {"the game closes", 22.0f, Ending::Closing},
      {"the game closes after three saves", 115.0f, Ending::Closing},
      {"the page is hidden", 22.0f, Ending::Hidden},
      {"the town is left", 22.0f, Ending::TownLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ending);
    ClearProgressDays();
    play(c.played);
    if (c.end == Ending::TownLeft) {
      town->remove();  // at the end of a frame that adds no time
      world.advance(0.0f);
    } else {
      going(c.end == Ending::Closing ? AppLifecycle::Going::Closing : AppLifecycle::Going::Hidden);
    }
    EXPECT_EQ(savedSeconds(), static_cast<int32_t>(c.played));
  }
}

TEST_F(PlayTimeRecorderTest, SavesEveryHalfMinuteAndNeverCountsASecondTwice) {
  play(31.0f);
  EXPECT_EQ(savedSeconds(), 30);  // the described saving stays
  play(9.0f);
  going(AppLifecycle::Going::Hidden);
  EXPECT_EQ(savedSeconds(), 40);
  going(AppLifecycle::Going::Hidden);  // a second event with nothing played adds nothing
  play(5.0f);  // shown again, the child plays on
  going(AppLifecycle::Going::Closing);
  EXPECT_EQ(savedSeconds(), 45);
}

TEST_F(PlayTimeRecorderTest, APausedGameIsNotPlayAndAGoneTownHearsNothing) {
  play(10.0f);
  world.setTimeScale(0.0f);
  play(60.0f);
  going(AppLifecycle::Going::Hidden);
  EXPECT_EQ(savedSeconds(), 10);
  world.setTimeScale(1.0f);
  play(4.0f);
  town->remove();
  world.advance(0.0f);
  EXPECT_EQ(savedSeconds(), 14);
  going(AppLifecycle::Going::Closing);  // the recorder has gone: nothing is called on it
  EXPECT_EQ(savedSeconds(), 14);
}

}  // namespace
}  // namespace sv
