// The rewarded-ad service of a world: the one door between the game and an advertising
// network. A provider behind it does the network's part: the simulated one (desktop and web
// builds, the default) or the scripted one (tests, installed before the first ad is created).
//
//   AdService& ads = world.service<AdService>();
//   ads.setPauseAppWhileShowing(true);
//   ads.initialize("app-id");
//   std::shared_ptr<RewardedAd> ad = ads.createRewardedAd("unit-id");
//   ad->loaded.subscribe([] { ... });
//   ad->load(AdRequest::Builder().addKeyword("game").build());
//
// Make the service outside the frame's input stage (at start-up, or in a component's start
// hook): the world must not gain a service while it is running its services' input stages.
//
// Events reach subscribers in this service's input stage, in the order they happened, after
// the interface's taps of the same frame. An event caused while events are being delivered
// (a subscriber showing or loading an ad) waits for the next frame, so delivery never nests.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/core/World.h"
#include "platform/services/ads/RewardedAd.h"

namespace sv {

// The network's side of the ads: loads, full-screen shows and their outcomes. A provider never
// calls subscribers itself; it reports outcomes, and the service delivers them in its frame.
class AdProvider {
 public:
  virtual ~AdProvider() = default;

 protected:
  friend class AdHub;

  virtual void onInitialize(const std::string& /*applicationId*/) {}
  // A new ad; the provider may keep a weak_ptr to it.
  virtual void onCreated(const std::shared_ptr<RewardedAd>& /*ad*/) {}
  // The ad went from idle (or shown) to loading; report loaded or load-failed later.
  virtual void onLoad(const std::shared_ptr<RewardedAd>& ad, const AdRequest& request) = 0;
  // A loaded ad is to be shown. Return false with the reason to refuse (the ad stays loaded);
  // return true, report opened, and later report the reward (when earned) and closed.
  virtual bool onShow(const std::shared_ptr<RewardedAd>& ad, std::string& whyNot) = 0;
  // Once a frame, in the service's input stage, before the events are delivered.
  virtual void onFrame(float /*unscaledSeconds*/) {}

  World& world() const;
  bool pausesAppWhileShowing() const;
  // Outcomes, delivered in order in the service's next delivery. Outcomes of an ad the game
  // has dropped are discarded.
  void reportLoaded(const std::weak_ptr<RewardedAd>& ad);
  void reportLoadFailed(const std::weak_ptr<RewardedAd>& ad, std::string message);
  void reportOpened(const std::weak_ptr<RewardedAd>& ad);
  void reportEarned(const std::weak_ptr<RewardedAd>& ad, AdReward reward);
  void reportClosed(const std::weak_ptr<RewardedAd>& ad);

 private:
  AdHub* m_hub = nullptr;  // set when installed; the hub owns the provider
};

class AdService : public WorldService {
 public:
  // Serves with the simulated provider, its settings read from the environment.
  explicit AdService(World& world);
  ~AdService() override;

  // Replaces the provider; only at start-up: throws std::logic_error once an ad was created,
  // since the old provider's loads and shows would never finish.
  template <class P, class... Args>
  P& install(Args&&... args) {
    auto provider = std::make_unique<P>(std::forward<Args>(args)...);
    P& installed = *provider;
    replaceProvider(std::move(provider));
    return installed;
  }
  AdProvider& provider() const;

  // Whether game time stands still (time scale 0) while a full-screen ad is on screen.
  void setPauseAppWhileShowing(bool pause);
  bool pausesAppWhileShowing() const;

  void initialize(std::string applicationId);
  bool initialized() const;
  const std::string& applicationId() const;  // empty before initialize

  // A new, idle ad for the ad unit. The caller owns it: the service keeps only a weak_ptr.
  std::shared_ptr<RewardedAd> createRewardedAd(std::string adUnitId);

  void onInputStage() override;

 private:
  void replaceProvider(std::unique_ptr<AdProvider> provider);

  std::shared_ptr<AdHub> m_hub;  // ads hold it weakly, so they never outlive it unsafely
};

}  // namespace sv
