// The ad controller's slots: start-up, the requests, retries after failed loads, reloads after
// a close, failed shows, its log lines and its survival across scene changes.
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "challenges/BookScript.h"
#include "challenges/EndCanvas.h"
#include "platform/services/Settings.h"
#include "scenes/BookTemplate.h"

namespace sv {
namespace {

using Lines = std::vector<std::string>;

class AdSlots : public testing::AdsTest {};

TEST_F(AdSlots, StartUpInitialisesTheServiceAndLoadsTheFourSlotsInOrder) {
  openMenu();
  ASSERT_NE(AdsController::Instance(), nullptr);
  AdService& service = world.service<AdService>();
  EXPECT_TRUE(service.pausesAppWhileShowing());
  EXPECT_TRUE(service.initialized());
  EXPECT_EQ(scripted.applicationId(), settings::ApplicationId()) << "the game's id stands in until one is set";

  const Lines units = {"sumville-rewarded-revive", "sumville-rewarded-x2", "sumville-rewarded-gift",
                       "sumville-rewarded-gift-start"};
  ASSERT_EQ(scripted.ads().size(), 4u);
  ASSERT_EQ(scripted.loads().size(), 4u);
  for (size_t i = 0; i < units.size(); ++i) {
    SCOPED_TRACE(units[i]);
    EXPECT_EQ(scripted.ads()[i]->adUnitId(), units[i]);
    EXPECT_EQ(scripted.ads()[i]->state(), RewardedAd::State::Loading);
    EXPECT_EQ(scripted.loads()[i].adUnitId, units[i]);
    testing::ExpectSevenSettings(scripted.loads()[i].request);
    // Six handlers each, one per event.
    const auto& ad = *scripted.ads()[i];
    EXPECT_EQ(ad.loaded.subscriberCount() + ad.failedToLoad.subscriberCount() + ad.opening.subscriberCount() +
                  ad.failedToShow.subscriberCount() + ad.userEarnedReward.subscriberCount() +
                  ad.closed.subscriberCount(),
              6u);
  }
  for (AdSlot slot : testing::kAllSlots) EXPECT_FALSE(ads().IsLoaded(slot)) << testing::SlotName(slot);

  seconds(30.0f);
  EXPECT_EQ(scripted.loads().size(), 4u) << "start-up runs once; a load still on its way is never repeated";
}

TEST_F(AdSlots, TheApplicationAndUnitIdsComeFromTheSettings) {
  testing::ScopedEnvironment appId("SUMVILLE_AD_APP_ID", "ca-app-pub-1234~5678");
  testing::ScopedEnvironment x2("SUMVILLE_AD_UNIT_X2", "x2-live");
  testing::ScopedEnvironment giftStart("SUMVILLE_AD_UNIT_GIFT_START", "start-gift-live");
  testing::ScopedEnvironment gift("SUMVILLE_AD_UNIT_GIFT", "");  // empty: the default serves
  openMenu();
  EXPECT_EQ(scripted.applicationId(), "ca-app-pub-1234~5678");
  ASSERT_EQ(scripted.loads().size(), 4u);
  EXPECT_EQ(scripted.loads()[0].adUnitId, "sumville-rewarded-revive");
  EXPECT_EQ(scripted.loads()[1].adUnitId, "x2-live");
  EXPECT_EQ(scripted.loads()[2].adUnitId, "sumville-rewarded-gift");
  EXPECT_EQ(scripted.loads()[3].adUnitId, "start-gift-live");
}

TEST_F(AdSlots, WithEveryLoadFailingEachSlotRetriesEveryTenSecondsAndNoRewardIsOffered) {
  DebugLog::Capture log;
  startInTown();
  // Load counts per slot halfway between retries: the first load, then one more every 10 s.
  const struct {
    float at;
    int loads;
  } checkpoints[] = {{5, 1}, {15, 2}, {25, 3}, {35, 4}, {45, 5}, {55, 6}};
  float elapsed = 0.0f;
  bool win = true;
  for (const auto& checkpoint : checkpoints) {
    while (elapsed < checkpoint.at) {
      failEveryLoad("no fill");
      elapsed += testing::kFrameSeconds;
    }
    for (AdSlot slot : testing::kAllSlots) {
      EXPECT_EQ(loadsOf(slot), checkpoint.loads) << testing::SlotName(slot) << " at " << checkpoint.at << " s";
      EXPECT_FALSE(ads().IsLoaded(slot));
    }
    // A challenge ending now, won or lost, offers no ad.
    ASSERT_NE(OpenResultPanel(world, {win, win ? 30 : -10}), nullptr);
    frames(1);
    elapsed += testing::kFrameSeconds;
    EXPECT_FALSE(shown("Button_Reward_X2")) << checkpoint.at << " s";
    EXPECT_FALSE(shown("Button_Revive")) << checkpoint.at << " s";
    tap("Button_Close");
    elapsed += testing::kFrameSeconds;
    win = !win;
  }
  world.clone(BookTemplate());
  frames(1);
  EXPECT_FALSE(shown("Button_Gift")) << "a book opens without the gift while the Gift ad is not loaded";

  EXPECT_EQ(scripted.ads().size(), 4u) << "each retry's new ad replaces the failed one";
  EXPECT_EQ(scripted.loads().size(), 24u);
  for (const auto& each : scripted.loads()) testing::ExpectSevenSettings(each.request);
  EXPECT_EQ(log.count("HandleRewardedAdFailedToLoad event received with message: no fill"), 24u) << log.text();
}

TEST_F(AdSlots, AClosedAdIsReplacedAtOnceByANewOneLoadingTheSameRequest) {
  startInTown();
  loadAll();
  for (AdSlot slot : testing::kAllSlots) {
    SCOPED_TRACE(testing::SlotName(slot));
    std::shared_ptr<RewardedAd> watched = ad(slot);
    ads().Show(slot);
    frames(1);
    EXPECT_EQ(watched->state(), RewardedAd::State::Showing);
    EXPECT_FALSE(ads().IsLoaded(slot)) << "an ad on screen is not on offer";
    scripted.close(*watched);
    frames(1);
    std::shared_ptr<RewardedAd> next = ad(slot);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, watched) << "a new ad, not the shown one loaded again";
    EXPECT_EQ(next->state(), RewardedAd::State::Loading);
    EXPECT_EQ(loadsOf(slot), 2);
    testing::ExpectSevenSettings(scripted.loads().back().request);
    load(slot);
    EXPECT_TRUE(ads().IsLoaded(slot));
  }
  EXPECT_EQ(scripted.ads().size(), 4u) << "the shown ads were dropped";
}

TEST_F(AdSlots, AFailedShowKeepsTheSlotAsItWasAndLoadsNothing) {
  startInTown();
  {
    // Asked to show while its ad is still on its way: the service says why, nothing else moves.
    DebugLog::Capture log;
    ads().Show(AdSlot::X2);
    frames(1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind(testing::Logged("HandleRewardedAdFailedToShow event received with message: "), 0), 0u)
        << log.text();
    seconds(12.0f);
    EXPECT_EQ(loadsOf(AdSlot::X2), 1);
    EXPECT_EQ(ad(AdSlot::X2)->state(), RewardedAd::State::Loading) << "its load still counts";
  }
  loadAll();
  for (AdSlot slot : testing::kAllSlots) {
    SCOPED_TRACE(testing::SlotName(slot));
    DebugLog::Capture log;
    std::shared_ptr<RewardedAd> offered = ad(slot);
    scripted.failNextShow("the ad could not be displayed");
    ads().Show(slot);
    frames(1);
    EXPECT_EQ(log.lines(), Lines{testing::Logged("HandleRewardedAdFailedToShow event received with message: "
                                                 "the ad could not be displayed")});
    seconds(12.0f);
    EXPECT_EQ(ad(slot), offered);
    EXPECT_TRUE(ads().IsLoaded(slot)) << "still on offer";
    EXPECT_EQ(loadsOf(slot), 1) << "neither a reload nor a retry";
  }
}

// One line per event, after its action, with the same texts for the four slots. Each reward
// has what it acts on (a panel, a book), so no other line joins them.
TEST_F(AdSlots, EveryEventWritesItsOneLine) {
  startInTown();
  for (AdSlot slot : testing::kAllSlots) {
    SCOPED_TRACE(testing::SlotName(slot));
    if (slot == AdSlot::Revive) OpenResultPanel(world, {false, -10});
    if (slot == AdSlot::X2) OpenResultPanel(world, {true, 30});
    if (slot == AdSlot::Gift) world.clone(BookTemplate());
    frames(1);

    DebugLog::Capture log;
    scripted.failLoading(*ad(slot), "no fill");
    frames(1);
    seconds(10.1f);  // the retry
    load(slot);
    scripted.failNextShow("busy");
    ads().Show(slot);
    frames(1);
    ads().Show(slot);
    frames(1);
    finishWatching(slot, true);
    EXPECT_EQ(log.lines(), (Lines{
                               testing::Logged("HandleRewardedAdFailedToLoad event received with message: no fill"),
                               testing::Logged("HandleRewardedAdLoaded event received"),
                               testing::Logged("HandleRewardedAdFailedToShow event received with message: busy"),
                               testing::Logged("HandleRewardedAdOpening event received"),
                               testing::Logged("HandleRewardedAdRewarded event received for "),
                               testing::Logged("HandleRewardedAdClosed event received"),
                           }));

    load(slot);  // the reload after the close, for the next slot's round
    if (EndCanvas::Instance() != nullptr) tap("Button_Close");
    if (BookScript* book = BookScript::Instance()) book->object().remove();
    frames(1);
  }
}

TEST_F(AdSlots, TheControllerOutlivesReturnsToTheMenuWithItsLoadedAdsAndItsRetries) {
  openMenu();
  AdsController* controller = AdsController::Instance();
  ASSERT_NE(controller, nullptr);
  SceneObject* controllerObject = &controller->object();
  for (AdSlot slot : {AdSlot::Revive, AdSlot::X2, AdSlot::Gift}) scripted.finishLoading(*ad(slot));
  scripted.failLoading(*ad(AdSlot::Gift_Start), "no fill");
  frames(1);

  for (int visit = 1; visit <= 3; ++visit) {
    SCOPED_TRACE(visit);
    world.loadScene(testing::kAdsTownIndex);
    frames(1);
    ASSERT_EQ(world.sceneBuildIndex(), testing::kAdsTownIndex);
    EXPECT_EQ(AdsController::Instance(), controller);
    world.loadScene(testing::kAdsMenuIndex);  // builds another "AdsController"
    frames(1);
    ASSERT_EQ(world.sceneBuildIndex(), testing::kAdsMenuIndex);
    EXPECT_EQ(AdsController::Instance(), controller);
    EXPECT_EQ(objectsNamed("AdsController"), 1) << "the menu's new copy removed its own object";
    EXPECT_EQ(world.findObject("AdsController"), controllerObject);
    for (AdSlot slot : {AdSlot::Revive, AdSlot::X2, AdSlot::Gift})
      EXPECT_TRUE(controller->IsLoaded(slot)) << testing::SlotName(slot);
  }
  frames(2);
  int controllers = 0;
  for (SceneObject* object : world.objects()) controllers += object->get<AdsController>() != nullptr;
  EXPECT_EQ(controllers, 1);

  seconds(10.0f);
  EXPECT_EQ(loadsOf(AdSlot::Gift_Start), 2) << "the retry planned before the scene changes still ran";
  EXPECT_EQ(scripted.loads().size(), 5u) << "no copy ever started loading ads of its own";
}

}  // namespace
}  // namespace sv
