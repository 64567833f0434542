// The ad service's contract, driven through the scripted provider: event order, messages,
// delivery inside the frame only, requests as sent, and ads that are dropped or outlive it.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/services/ads/ScriptedAdProvider.h"
#include "platform/services/ads/SimulatedAdProvider.h"
#include "platform/services/ads/AdFixture.h"

namespace sv {
namespace {

using Lines = std::vector<std::string>;

class ScriptedAds : public testing::AdFixture {
 protected:
  ScriptedAdProvider& scripted = ads.install<ScriptedAdProvider>();

  // A watched ad, loaded and delivered; the journal is left empty.
  std::shared_ptr<RewardedAd> loadedAd(std::string adUnitId = "unit") {
    auto ad = watchedAd(std::move(adUnitId));
    ad->load(AdRequest::Builder().build());
    scripted.finishLoading(*ad);
    frames(1);
    EXPECT_EQ(journal.take(), Lines{"loaded"});
    return ad;
  }
};

// Records the frame stage in the same journal, to show where events arrive.
class FrameProbe : public Component {
 public:
  explicit FrameProbe(testing::AdJournal& journal) : m_journal(journal) {}

 protected:
  void onFrame() override { m_journal.note("frame hook"); }

 private:
  testing::AdJournal& m_journal;
};

TEST_F(ScriptedAds, LoadOutcomesArriveInOrderWithTheirMessage) {
  ads.setPauseAppWhileShowing(true);
  ads.initialize("app-1");
  EXPECT_TRUE(ads.pausesAppWhileShowing());
  EXPECT_EQ(scripted.applicationId(), "app-1");

  auto first = watchedAd("first");
  auto second = watchedAd("second");
  first->load(AdRequest::Builder().build());
  second->load(AdRequest::Builder().build());
  scripted.failLoading(*second, "no fill");
  scripted.finishLoading(*first);
  frames(1);
  // In the order they happened, not the order the ads were made.
  EXPECT_EQ(journal.take(), (Lines{"failedToLoad: no fill", "loaded"}));
  EXPECT_TRUE(first->isLoaded());
  EXPECT_FALSE(second->isLoaded());

  // A failed ad may load again; a loaded one waits to be shown.
  second->load(AdRequest::Builder().build());
  scripted.finishLoading(*second);
  frames(1);
  EXPECT_EQ(journal.take(), Lines{"loaded"});
  EXPECT_TRUE(second->isLoaded());
  EXPECT_THROW(scripted.finishLoading(*second), std::logic_error);  // not loading: a test mistake
}

TEST_F(ScriptedAds, EventsArriveInTheFramesInputStageNeverInsideTheCall) {
  SceneObject& probe = world.create("Probe");
  probe.add<FrameProbe>(journal);
  frames(1);  // the probe starts
  journal.take();

  auto ad = watchedAd("unit");
  ad->show();  // not loaded
  ad->load(AdRequest::Builder().build());
  scripted.finishLoading(*ad);
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_FALSE(ad->isLoaded());  // loaded only when the event is delivered

  // A subscriber that shows the ad at once: its opening waits for the next frame, so delivery
  // never runs inside delivery.
  ad->loaded.subscribe([&] { ad->show(); });
  frames(1);
  EXPECT_EQ(journal.take(), (Lines{"failedToShow: the ad is not loaded: load it and wait for its loaded event",
                                   "loaded", "frame hook"}));
  frames(1);
  EXPECT_EQ(journal.take(), (Lines{"opening", "frame hook"}));
}

TEST_F(ScriptedAds, AShownAdOpensPaysWhenWatchedAndCloses) {
  struct Case {
    const char* name;
    bool watchedToTheEnd;
    Lines expected;
  };
  const Case cases[] = {
      {"watched", true, {"opening", "earned coins 3", "closed"}},
      {"closed early", false, {"opening", "closed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto ad = loadedAd();
    ad->show();
    EXPECT_FALSE(ad->isLoaded());
    frames(1);
    if (c.watchedToTheEnd) scripted.earnReward(*ad, {"coins", 3});
    scripted.close(*ad);
    frames(1);
    EXPECT_EQ(journal.take(), c.expected);
    EXPECT_EQ(ad->state(), RewardedAd::State::Shown);
    EXPECT_THROW(scripted.earnReward(*ad, {}), std::logic_error);  // no longer on screen
  }
}

TEST_F(ScriptedAds, ShowingAnAdThatIsNotLoadedFailsWithTheReasonAndChangesNothing) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<RewardedAd>()> prepare;
    RewardedAd::State state;
    const char* message;
  };
  const Case cases[] = {
      {"never loaded", [&] { return watchedAd("u"); }, RewardedAd::State::Idle,
       "the ad is not loaded: load it and wait for its loaded event"},
      {"loading",
       [&] {
         auto ad = watchedAd("u");
         ad->load(AdRequest::Builder().build());
         return ad;
       },
       RewardedAd::State::Loading, "the ad is still loading: wait for its loaded event"},
      {"load failed",
       [&] {
         auto ad = watchedAd("u");
         ad->load(AdRequest::Builder().build());
         scripted.failLoading(*ad, "no fill");
         frames(1);
         journal.take();
         return ad;
       },
       RewardedAd::State::Idle, "the ad is not loaded: load it and wait for its loaded event"},
      {"on screen",
       [&] {
         auto ad = loadedAd();
         ad->show();
         frames(1);
         journal.take();
         return ad;
       },
       RewardedAd::State::Showing, "the ad is already on screen"},
      {"already shown",
       [&] {
         auto ad = loadedAd();
         ad->show();
         scripted.close(*ad);
         frames(1);
         journal.take();
         return ad;
       },
       RewardedAd::State::Shown, "the ad was already shown: load it again before showing it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto ad = c.prepare();
    ad->show();
    frames(1);
    EXPECT_EQ(journal.take(), Lines{std::string("failedToShow: ") + c.message});
    EXPECT_EQ(ad->state(), c.state);
  }

  // The network may refuse a loaded ad too; it stays loaded and shows later.
  auto ad = loadedAd();
  scripted.failNextShow("the network timed out");
  ad->show();
  frames(1);
  EXPECT_EQ(journal.take(), Lines{"failedToShow: the network timed out"});
  EXPECT_TRUE(ad->isLoaded());
  ad->show();
  frames(1);
  EXPECT_EQ(journal.take(), Lines{"opening"});
}

TEST(AdRequest, KeepsEverySettingAsBuilt) {
  AdRequest::Builder builder;
  builder.addTestDevice("emulator")
      .addTestDevice("FEEDFACE00000000FEEDFACE00000000")
      .addKeyword("puzzle")
      .setGender(AdGender::Female)
      .setBirthday(1990, 6, 15)
      .setChildDirected(false)
      .addExtra("theme", "FFAA00");
  const AdRequest request = builder.build();
  EXPECT_EQ(request.testDevices(), (Lines{"emulator", "FEEDFACE00000000FEEDFACE00000000"}));
  EXPECT_EQ(request.keywords(), Lines{"puzzle"});
  EXPECT_EQ(request.gender(), AdGender::Female);
  EXPECT_EQ(request.birthday(), (AdBirthday{1990, 6, 15}));
  EXPECT_EQ(request.childDirected(), false);  // set to false, not merely unset
  EXPECT_EQ(request.extra("theme"), "FFAA00");
  EXPECT_EQ(request.extra("missing"), std::nullopt);

  // The built request is a value: the builder going on changes it no more.
  builder.addExtra("theme", "FFFFFF").addExtra("size", "big");
  EXPECT_EQ(request.extras().size(), 1u);
  const AdRequest later = builder.build();
  EXPECT_EQ(later.extras(), (std::vector<AdRequest::Extra>{{"theme", "FFFFFF"}, {"size", "big"}}));

  const AdRequest empty = AdRequest::Builder().build();
  EXPECT_FALSE(empty.gender() || empty.birthday() || empty.childDirected());
}

TEST_F(ScriptedAds, EveryLoadKeepsACopyOfItsRequest) {
  const AdRequest first = AdRequest::Builder().addKeyword("game").setChildDirected(true).build();
  const AdRequest second = AdRequest::Builder().addTestDevice("device").build();
  auto ad = watchedAd("unit");
  ad->load(first);
  ad->load(second);  // still loading: ignored
  scripted.failLoading(*ad, "no fill");
  frames(1);
  ad->load(second);
  ASSERT_EQ(scripted.loads().size(), 2u);
  EXPECT_EQ(scripted.loads()[0].adUnitId, "unit");
  EXPECT_EQ(scripted.loads()[0].request, first);
  EXPECT_EQ(scripted.loads()[1].request, second);
  EXPECT_EQ(ad->lastRequest(), second);
}

TEST_F(ScriptedAds, ADroppedAdIsSimplyOver) {
  int heard = 0;
  {
    auto dropped = ads.createRewardedAd("dropped");
    dropped->loaded.subscribe([&] { ++heard; });
    dropped->load(AdRequest::Builder().build());
    scripted.finishLoading(*dropped);
  }  // dropped before its event was delivered
  frames(1);
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(scripted.latest("dropped"), nullptr);

  // The controller's way of reloading: inside closed, replace the only reference with a new
  // ad and load that. The old ad must stay valid until its subscribers are done.
  std::shared_ptr<RewardedAd> slot = loadedAd("slot");
  RewardedAd* old = slot.get();
  int subscribersAfterTheSwap = 0;
  slot->closed.subscribe([&] {
    slot = watchedAd("slot");
    slot->load(AdRequest::Builder().build());
  });
  slot->closed.subscribe([&] { ++subscribersAfterTheSwap; });
  slot->show();
  scripted.close(*slot);
  frames(1);
  EXPECT_EQ(journal.take(), (Lines{"opening", "closed"}));
  EXPECT_EQ(subscribersAfterTheSwap, 1);
  EXPECT_NE(scripted.latest("slot").get(), old);
  EXPECT_EQ(slot->state(), RewardedAd::State::Loading);
}

TEST(AdService, AnAdThatOutlivesItsWorldIgnoresCalls) {
  std::shared_ptr<RewardedAd> ad;
  {
    World world;
    world.service<AdService>().install<ScriptedAdProvider>();
    ad = world.service<AdService>().createRewardedAd("unit");
  }
  ad->load(AdRequest::Builder().build());
  ad->show();
  EXPECT_FALSE(ad->isLoaded());
  EXPECT_EQ(ad->lastRequest(), std::nullopt);
}

TEST(AdService, TheProviderIsChosenBeforeTheFirstAd) {
  World world;
  AdService& ads = world.service<AdService>();
  EXPECT_NE(dynamic_cast<SimulatedAdProvider*>(&ads.provider()), nullptr);  // what the app gets
  ads.install<ScriptedAdProvider>();
  auto ad = ads.createRewardedAd("unit");
  EXPECT_THROW(ads.install<SimulatedAdProvider>(), std::logic_error);
  EXPECT_NE(dynamic_cast<ScriptedAdProvider*>(&ads.provider()), nullptr);
}

}  // namespace
}  // namespace sv
