// The ad provider of tests: nothing happens by itself. The test says when each load finishes
// or fails and when an ad on screen pays and closes, then runs a frame to have the events
// delivered. A show of a loaded ad is accepted at once (opening follows) unless the test asked
// the next show to fail. The provider records every load with a copy of its request.
//
//   auto& scripted = world.service<AdService>().install<ScriptedAdProvider>();
//   ... the game creates and loads ads ...
//   scripted.finishLoading(*scripted.latest("unit-id"));
//   world.advance(dt);  // loaded is delivered here
//
// Scripting an outcome the ad cannot have (finishing a load it is not doing, earning on an ad
// that is not on screen) throws std::logic_error: the test itself is wrong.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/ads/AdService.h"

namespace sv {

class ScriptedAdProvider : public AdProvider {
 public:
  struct Load {
    std::string adUnitId;
    AdRequest request;
  };

  // --- what the game did ---
  const std::string& applicationId() const { return m_applicationId; }
  // Every accepted load, oldest first.
  const std::vector<Load>& loads() const { return m_loads; }
  // Every ad the game created and still holds, oldest first.
  std::vector<std::shared_ptr<RewardedAd>> ads() const;
  // The newest ad for the unit that the game still holds, or nullptr.
  std::shared_ptr<RewardedAd> latest(std::string_view adUnitId) const;

  // --- what the network does (delivered in the next frame, in the order scripted) ---
  void finishLoading(RewardedAd& ad);
  void failLoading(RewardedAd& ad, std::string message);
  void earnReward(RewardedAd& ad, AdReward reward = {"reward", 1.0});
  void close(RewardedAd& ad);
  // The next show of a loaded ad fails with this message; that ad stays loaded.
  void failNextShow(std::string message) { m_nextShowFailure = std::move(message); }

 protected:
  void onInitialize(const std::string& applicationId) override { m_applicationId = applicationId; }
  void onCreated(const std::shared_ptr<RewardedAd>& ad) override;
  void onLoad(const std::shared_ptr<RewardedAd>& ad, const AdRequest& request) override;
  bool onShow(const std::shared_ptr<RewardedAd>& ad, std::string& whyNot) override;

 private:
  // Removes the ad from the list, or throws with `what` when it is not there.
  static void take(std::vector<std::weak_ptr<RewardedAd>>& list, const RewardedAd& ad, const char* what);

  std::string m_applicationId;
  std::vector<Load> m_loads;
  std::vector<std::weak_ptr<RewardedAd>> m_created;
  std::vector<std::weak_ptr<RewardedAd>> m_awaitingLoad;  // loading, no outcome scripted yet
  std::vector<std::weak_ptr<RewardedAd>> m_onScreen;      // shown, close not scripted yet
  std::optional<std::string> m_nextShowFailure;
};

}  // namespace sv
