// A world with its ad service, and a journal that writes every event of the ads it watches as
// one line ("loaded", "failedToLoad: <message>", "earned <type> <amount>", ...).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/World.h"
#include "platform/input/Touches.h"
#include "platform/services/Runtime.h"
#include "platform/services/SharedRandom.h"
#include "platform/services/ads/AdService.h"
#include "platform/ui/Interface.h"

namespace sv::testing {

class AdJournal {
 public:
  void watch(RewardedAd& ad) {
    ad.loaded.subscribe([this] { note("loaded"); });
    ad.failedToLoad.subscribe([this](const std::string& message) { note("failedToLoad: " + message); });
    ad.opening.subscribe([this] { note("opening"); });
    ad.failedToShow.subscribe([this](const std::string& message) { note("failedToShow: " + message); });
    ad.userEarnedReward.subscribe([this](const AdReward& reward) {
      note("earned " + reward.type + " " + std::to_string(static_cast<int>(reward.amount)));
    });
    ad.closed.subscribe([this] { note("closed"); });
  }
  void note(std::string line) { lines.push_back(std::move(line)); }
  // The lines so far, then forgets them.
  std::vector<std::string> take() { return std::exchange(lines, {}); }

  std::vector<std::string> lines;
};

class AdFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void frames(int count) {
    for (int i = 0; i < count; ++i) world.advance(kFrame);
  }
  void seconds(float realSeconds) { frames(static_cast<int>(realSeconds / kFrame + 0.5f)); }

  std::shared_ptr<RewardedAd> watchedAd(std::string adUnitId) {
    std::shared_ptr<RewardedAd> ad = ads.createRewardedAd(std::move(adUnitId));
    journal.watch(*ad);
    return ad;
  }

  // The topmost active interface element with that name, or nullptr.
  Rect* element(std::string_view name) {
    Rect* found = nullptr;
    for (Rect* rect : world.service<Interface>().drawOrder())
      if (rect->object().name() == name) found = rect;
    return found;
  }
  // A real tap at the element's centre, and the frame that delivers it.
  void tapOn(const Rect& target) {
    world.service<Touches>().tap(world.service<Interface>().screenCenterOf(target));
    frames(1);
  }

  Runtime runtime{20261223};
  AdJournal journal;  // before the world: the ads' subscribers write into it
  World world{runtime};
  AdService& ads = world.service<AdService>();
};

}  // namespace sv::testing
