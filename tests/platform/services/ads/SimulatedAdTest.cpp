// The simulated provider as a player meets it: loads that take real time, a full-screen panel
// with a countdown, real taps on its close button, and a game clock that stands still meanwhile.
#include <gtest/gtest.h>

#include <map>

#include "platform/services/ads/SimulatedAdProvider.h"
#include "platform/services/ads/AdFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widgets.h"
#include "support/PretendLanguage.h"

namespace sv {
namespace {

using Lines = std::vector<std::string>;
using AdPanel = SimulatedAdPanel;

class SimulatedAds : public testing::AdFixture {
 protected:
  // The shipped defaults (1.5 s loads, 5 s ads, no failures), whatever the environment says.
  SimulatedAdProvider& simulated = ads.install<SimulatedAdProvider>(SimulatedAdSettings{});

  std::shared_ptr<RewardedAd> loadedAd() {
    auto ad = watchedAd("unit");
    ad->load(AdRequest::Builder().build());
    seconds(2.0f);
    EXPECT_EQ(journal.take(), Lines{"loaded"});
    return ad;
  }
  std::string labelText(const char* name) {
    Rect* rect = element(name);
    return rect && rect->object().get<Label>() ? rect->object().get<Label>()->text : "<no label " + std::string(name) + ">";
  }
  bool tapClose() {
    Rect* close = element(AdPanel::kCloseButtonName);
    if (!close) return false;
    tapOn(*close);
    return true;
  }
};

TEST_F(SimulatedAds, LoadsOnRealTimeEvenWhileTheGameIsPaused) {
  world.setTimeScale(0.0f);
  auto ad = watchedAd("unit");
  ad->load(AdRequest::Builder().build());
  seconds(1.0f);
  EXPECT_FALSE(ad->isLoaded());
  seconds(1.0f);
  EXPECT_EQ(journal.take(), Lines{"loaded"});
  EXPECT_TRUE(ad->isLoaded());
}

TEST_F(SimulatedAds, TheFailRateDecidesEachLoad) {
  struct Case {
    float rate;
    int expectedFailures;  // of 40 loads; -1: some but not all
  };
  for (const Case c : {Case{0.0f, 0}, Case{1.0f, 40}, Case{0.5f, -1}}) {
    SCOPED_TRACE(c.rate);
    World world;
    SimulatedAdSettings settings;
    settings.failRate = c.rate;
    settings.failMessage = "nothing to show";
    AdService& ads = world.service<AdService>();
    ads.install<SimulatedAdProvider>(settings);
    SharedRandom::Seed(99);
    int failures = 0, loads = 0;
    std::vector<std::shared_ptr<RewardedAd>> held;
    for (int i = 0; i < 40; ++i) {
      held.push_back(ads.createRewardedAd("unit"));
      held.back()->loaded.subscribe([&] { ++loads; });
      held.back()->failedToLoad.subscribe([&](const std::string& message) {
        EXPECT_EQ(message, "nothing to show");
        ++failures;
      });
      held.back()->load(AdRequest::Builder().build());
    }
    const int nextDraw = SharedRandom::Range(0, 1000000);
    for (int i = 0; i < 120; ++i) world.advance(1.0f / 60.0f);
    EXPECT_EQ(failures + loads, 40);
    if (c.expectedFailures >= 0) {
      EXPECT_EQ(failures, c.expectedFailures);
      // Certain outcomes take no draw: with the default rate a seeded game replays exactly.
      SharedRandom::Seed(99);
      EXPECT_EQ(SharedRandom::Range(0, 1000000), nextDraw);
    } else {
      EXPECT_GT(failures, 0);
      EXPECT_LT(failures, 40);
    }
  }
}

TEST_F(SimulatedAds, WatchingToTheEndPaysThenCloseReturnsToTheGame) {
  for (bool pause : {true, false}) {
    SCOPED_TRACE(pause ? "pause option set" : "pause option not set");
    ads.setPauseAppWhileShowing(pause);
    world.setTimeScale(0.5f);
    auto ad = loadedAd();
    const double gameTimeAtShow = world.time();

    ad->show();
    frames(1);
    EXPECT_EQ(journal.take(), Lines{"opening"});
    ASSERT_NE(element(AdPanel::kRootName), nullptr);
    EXPECT_EQ(element(AdPanel::kRootName)->layer, AdPanel::kLayer);
    EXPECT_EQ(labelText(AdPanel::kCountdownName), "5");
    const Box close = element(AdPanel::kCloseButtonName)->box();
    EXPECT_GE(close.size().x, 150.0f);
    EXPECT_GE(close.size().y, 150.0f);
    EXPECT_EQ(world.timeScale(), pause ? 0.0f : 0.5f);

    seconds(2.5f);
    EXPECT_EQ(labelText(AdPanel::kCountdownName), "3");
    seconds(3.0f);
    EXPECT_EQ(journal.take(), Lines{"earned reward 1"});
    EXPECT_EQ(labelText(AdPanel::kCountdownName), "Done!");
    EXPECT_NE(labelText(AdPanel::kMessageName).find("Thanks for watching"), std::string::npos);
    // The panel waits for the player: still up, the clock still stopped.
    seconds(3.0f);
    ASSERT_NE(element(AdPanel::kCloseButtonName), nullptr);
    if (pause) {
      EXPECT_EQ(world.time(), gameTimeAtShow);
    }

    ASSERT_TRUE(tapClose());
    EXPECT_EQ(journal.take(), Lines{"closed"});
    EXPECT_EQ(element(AdPanel::kRootName), nullptr);
    EXPECT_EQ(world.timeScale(), 0.5f);
    EXPECT_FALSE(simulated.adOnScreen());
  }
}

// The card's words come in the chosen language, also those it changes to once the ad has ended.
TEST_F(SimulatedAds, TheCardSpeaksTheChosenLanguageFromStartToEnd) {
  const testing::PretendLanguage other;
  auto ad = loadedAd();
  ad->show();
  frames(1);
  EXPECT_EQ(labelText("Label_AdTitle"), testing::Marked("Advertisement"));
  EXPECT_EQ(labelText(AdPanel::kMessageName), testing::Marked("This ad ends in"));
  seconds(6.0f);
  EXPECT_EQ(labelText(AdPanel::kCountdownName), testing::Marked("Done!"));
  EXPECT_EQ(labelText(AdPanel::kMessageName), testing::Marked("Thanks for watching! Tap Close to go back."));
  ASSERT_TRUE(tapClose());
}

TEST_F(SimulatedAds, ClosingEarlyEarnsNothing) {
  ads.setPauseAppWhileShowing(true);
  auto ad = loadedAd();
  ad->show();
  seconds(2.0f);
  ASSERT_TRUE(tapClose());
  seconds(10.0f);
  EXPECT_EQ(journal.take(), (Lines{"opening", "closed"}));
  EXPECT_EQ(world.timeScale(), 1.0f);
}

TEST_F(SimulatedAds, ThePanelSwallowsTapsMeantForTheGame) {
  ads.setPauseAppWhileShowing(true);
  int gameClicks = 0;
  SceneObject& hud = world.create("Hud");
  hud.add<Rect>().fill();
  SceneObject& gameButton = world.create("GameButton", &hud.node());
  gameButton.add<Rect>().pin({0.5f, 0.5f}, {1920.0f, 1080.0f});  // under every point of the panel
  gameButton.add<Button>().addListener([&] { ++gameClicks; });

  auto ad = loadedAd();
  ad->show();
  frames(1);
  // A game panel that opens during the ad still lies beneath it.
  SceneObject& late = world.create("LatePanel");
  late.add<Rect>().fill();
  late.add<Panel>();
  for (Vec2 point : {Vec2(20.0f, 20.0f), Vec2(960.0f, 540.0f), Vec2(1900.0f, 1060.0f)}) {
    world.service<Touches>().tap(point);
    frames(1);
  }
  EXPECT_EQ(gameClicks, 0);
  ASSERT_TRUE(tapClose());
  EXPECT_EQ(journal.take(), (Lines{"opening", "closed"}));

  late.remove();
  frames(1);
  tapOn(*gameButton.get<Rect>());
  EXPECT_EQ(gameClicks, 1);  // nothing of the ad is left in the way
}

TEST_F(SimulatedAds, TheChildIsNeverStuckAndTheClockAlwaysComesBack) {
  ads.setPauseAppWhileShowing(true);
  world.registerScene(0, "Other", [](World& w) { w.create("SceneThing"); });

  // A second ad while one is up is refused and stays loaded.
  auto first = loadedAd();
  auto second = loadedAd();
  first->show();
  second->show();
  frames(1);
  EXPECT_EQ(journal.take(), (Lines{"opening", "failedToShow: another ad is already on screen"}));
  EXPECT_TRUE(second->isLoaded());

  // A scene change during the ad leaves the panel (and its close button) in place.
  world.loadScene(0);
  frames(1);
  ASSERT_TRUE(tapClose());
  EXPECT_EQ(journal.take(), Lines{"closed"});
  EXPECT_EQ(world.timeScale(), 1.0f);

  // Whoever removes the panel ends the ad: closed follows and time runs again.
  second->show();
  frames(1);
  element(AdPanel::kRootName)->object().remove();
  frames(2);
  EXPECT_EQ(journal.take(), (Lines{"opening", "closed"}));
  EXPECT_EQ(world.timeScale(), 1.0f);

  // An ad dropped while on screen: the panel still closes and gives the clock back.
  auto third = loadedAd();
  third->show();
  third.reset();
  frames(1);
  ASSERT_TRUE(tapClose());
  EXPECT_EQ(world.timeScale(), 1.0f);
  EXPECT_EQ(journal.take(), Lines{});  // its events went with it
  EXPECT_EQ(element(AdPanel::kRootName), nullptr);
}

TEST(SimulatedAdSettings, EnvironmentOverridesOnlyWithValidNumbers) {
  struct Case {
    std::map<std::string, std::string> environment;
    float loadSeconds, failRate, adSeconds;
  };
  const Case cases[] = {
      {{}, 1.5f, 0.0f, 5.0f},
      {{{"SUMVILLE_AD_LOAD_SECONDS", "0.25"}, {"SUMVILLE_AD_FAIL_RATE", "1"}, {"SUMVILLE_AD_SECONDS", "30"}},
       0.25f, 1.0f, 30.0f},
      {{{"SUMVILLE_AD_LOAD_SECONDS", " 3 "}, {"SUMVILLE_AD_SECONDS", "0"}}, 3.0f, 0.0f, 0.0f},
      {{{"SUMVILLE_AD_LOAD_SECONDS", "fast"}, {"SUMVILLE_AD_FAIL_RATE", "1.5"}, {"SUMVILLE_AD_SECONDS", "-2"}},
       1.5f, 0.0f, 5.0f},
      {{{"SUMVILLE_AD_LOAD_SECONDS", "nan"}, {"SUMVILLE_AD_FAIL_RATE", "0.3x"}, {"SUMVILLE_AD_SECONDS", "inf"}},
       1.5f, 0.0f, 5.0f},
  };
  for (const Case& c : cases) {
    const SimulatedAdSettings settings = SimulatedAdSettings::FromEnvironment([&](const char* name) -> const char* {
      auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    });
    EXPECT_FLOAT_EQ(settings.loadSeconds, c.loadSeconds);
    EXPECT_FLOAT_EQ(settings.failRate, c.failRate);
    EXPECT_FLOAT_EQ(settings.adSeconds, c.adSeconds);
  }
}

}  // namespace
}  // namespace sv
