// Inside the ad service (include only from this folder): the state that ads, providers and the
// service share. Ads hold it through a weak_ptr, so an ad kept past its world reads as idle and
// ignores calls instead of reaching a dead service.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "platform/services/ads/AdService.h"

namespace sv {

struct AdOutcome {
  enum class Kind { Loaded, FailedToLoad, Opened, FailedToShow, EarnedReward, Closed };
  Kind kind;
  std::string message;
  AdReward reward;
};

class AdHub {
 public:
  explicit AdHub(World& world) : m_world(world) {}

  World& world() const { return m_world; }
  AdProvider& provider() const { return *m_provider; }
  void setProvider(std::unique_ptr<AdProvider> provider);

  void initialize(std::string applicationId);
  std::shared_ptr<RewardedAd> create(const std::shared_ptr<AdHub>& self, std::string adUnitId);
  void load(RewardedAd& ad, const AdRequest& request);
  void show(RewardedAd& ad);
  void post(const std::weak_ptr<RewardedAd>& ad, AdOutcome outcome);
  // The provider's frame, then every outcome posted before delivery began, oldest first.
  void frame(float unscaledSeconds);

  bool pauseAppWhileShowing = false;
  bool initialized = false;
  std::string applicationId;
  int adsCreated = 0;

 private:
  struct Pending {
    std::weak_ptr<RewardedAd> ad;
    AdOutcome outcome;
  };
  void deliverPending();
  static void apply(RewardedAd& ad, const AdOutcome& outcome);

  World& m_world;
  std::unique_ptr<AdProvider> m_provider;
  std::deque<Pending> m_pending;
};

}  // namespace sv
