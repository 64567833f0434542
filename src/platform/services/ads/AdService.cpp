#include "platform/services/ads/AdService.h"

#include <stdexcept>

#include "platform/input/Touches.h"
#include "platform/services/DebugLog.h"
#include "platform/services/ads/AdHub.h"
#include "platform/services/ads/SimulatedAdProvider.h"
#include "platform/ui/Interface.h"

namespace sv {
namespace {

const char* WhyNotShown(RewardedAd::State state) {
  switch (state) {
    case RewardedAd::State::Idle: return "the ad is not loaded: load it and wait for its loaded event";
    case RewardedAd::State::Loading: return "the ad is still loading: wait for its loaded event";
    case RewardedAd::State::Showing: return "the ad is already on screen";
    case RewardedAd::State::Shown: return "the ad was already shown: load it again before showing it";
    case RewardedAd::State::Loaded: break;
  }
  return "the ad cannot be shown";
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// the hub

void AdHub::setProvider(std::unique_ptr<AdProvider> provider) {
  provider->m_hub = this;
  m_provider = std::move(provider);
}

void AdHub::initialize(std::string id) {
  initialized = true;
  applicationId = std::move(id);
  m_provider->onInitialize(applicationId);
}

std::shared_ptr<RewardedAd> AdHub::create(const std::shared_ptr<AdHub>& self, std::string adUnitId) {
  auto ad = std::make_shared<RewardedAd>(RewardedAd::Key{}, std::move(adUnitId), self);
  ++adsCreated;
  m_provider->onCreated(ad);
  return ad;
}

void AdHub::load(RewardedAd& ad, const AdRequest& request) {
  if (ad.m_state == RewardedAd::State::Loading || ad.m_state == RewardedAd::State::Showing) {
    DebugLog::Warn("ad unit " + ad.m_adUnitId + ": load ignored, the ad is " +
                   (ad.m_state == RewardedAd::State::Loading ? "still loading" : "on screen") +
                   "; wait for its loaded, failed-to-load or closed event");
    return;
  }
  ad.m_lastRequest = request;
  ad.m_state = RewardedAd::State::Loading;
  m_provider->onLoad(ad.shared_from_this(), request);
}

void AdHub::show(RewardedAd& ad) {
  if (ad.m_state != RewardedAd::State::Loaded) {
    post(ad.weak_from_this(), {AdOutcome::Kind::FailedToShow, WhyNotShown(ad.m_state), {}});
    return;
  }
  std::string whyNot;
  // Marked on screen before the provider starts, so a second show meanwhile is refused.
  ad.m_state = RewardedAd::State::Showing;
  if (m_provider->onShow(ad.shared_from_this(), whyNot)) return;
  ad.m_state = RewardedAd::State::Loaded;
  post(ad.weak_from_this(), {AdOutcome::Kind::FailedToShow, whyNot.empty() ? "the ad cannot be shown now" : whyNot, {}});
}

void AdHub::post(const std::weak_ptr<RewardedAd>& ad, AdOutcome outcome) {
  m_pending.push_back(Pending{ad, std::move(outcome)});
}

void AdHub::apply(RewardedAd& ad, const AdOutcome& outcome) {
  using Kind = AdOutcome::Kind;
  using State = RewardedAd::State;
  // An outcome that no longer fits the ad's state (a provider reporting twice) is dropped, so
  // subscribers always see the event order written in RewardedAd.h.
  auto fits = [&](State expected) {
    if (ad.m_state == expected) return true;
    DebugLog::Warn("ad unit " + ad.m_adUnitId + ": an outcome that does not fit the ad's state was dropped");
    return false;
  };
  switch (outcome.kind) {
    case Kind::Loaded:
      if (!fits(State::Loading)) return;
      ad.m_state = State::Loaded;
      ad.loaded.deliver();
      return;
    case Kind::FailedToLoad:
      if (!fits(State::Loading)) return;
      ad.m_state = State::Idle;
      ad.failedToLoad.deliver(outcome.message);
      return;
    case Kind::Opened:
      if (!fits(State::Showing)) return;
      ad.opening.deliver();
      return;
    case Kind::FailedToShow:
      ad.failedToShow.deliver(outcome.message);
      return;
    case Kind::EarnedReward:
      if (!fits(State::Showing)) return;
      ad.userEarnedReward.deliver(outcome.reward);
      return;
    case Kind::Closed:
      if (!fits(State::Showing)) return;
      ad.m_state = State::Shown;
      ad.closed.deliver();
      return;
  }
}

void AdHub::frame(float unscaledSeconds) {
  m_provider->onFrame(unscaledSeconds);
  deliverPending();
}

void AdHub::deliverPending() {
  std::deque<Pending> due = std::move(m_pending);
  m_pending.clear();
  for (Pending& pending : due) {
    // Held for the delivery: a subscriber may drop the game's last reference to this very ad.
    std::shared_ptr<RewardedAd> ad = pending.ad.lock();
    if (ad) apply(*ad, pending.outcome);
  }
}

// ---------------------------------------------------------------------------------------------
// the provider's side

World& AdProvider::world() const { return m_hub->world(); }

bool AdProvider::pausesAppWhileShowing() const { return m_hub->pauseAppWhileShowing; }

void AdProvider::reportLoaded(const std::weak_ptr<RewardedAd>& ad) {
  m_hub->post(ad, {AdOutcome::Kind::Loaded, {}, {}});
}

void AdProvider::reportLoadFailed(const std::weak_ptr<RewardedAd>& ad, std::string message) {
  m_hub->post(ad, {AdOutcome::Kind::FailedToLoad, std::move(message), {}});
}

void AdProvider::reportOpened(const std::weak_ptr<RewardedAd>& ad) {
  m_hub->post(ad, {AdOutcome::Kind::Opened, {}, {}});
}

void AdProvider::reportEarned(const std::weak_ptr<RewardedAd>& ad, AdReward reward) {
  m_hub->post(ad, {AdOutcome::Kind::EarnedReward, {}, std::move(reward)});
}

void AdProvider::reportClosed(const std::weak_ptr<RewardedAd>& ad) {
  m_hub->post(ad, {AdOutcome::Kind::Closed, {}, {}});
}

// ---------------------------------------------------------------------------------------------
// the service

AdService::AdService(World& world) : WorldService(world), m_hub(std::make_shared<AdHub>(world)) {
  // The ad panel is tapped through these; made first, their input stage runs before ours, so a
  // tap on the panel's close button is delivered as an event in the same frame.
  world.service<Touches>();
  world.service<Interface>();
  m_hub->setProvider(std::make_unique<SimulatedAdProvider>(SimulatedAdSettings::FromEnvironment()));
}

AdService::~AdService() = default;

AdProvider& AdService::provider() const { return m_hub->provider(); }

void AdService::replaceProvider(std::unique_ptr<AdProvider> provider) {
  if (m_hub->adsCreated > 0)
    throw std::logic_error(
        "AdService: install the ad provider at start-up, before the first ad is created "
        "(the current provider's loads and shows would never finish)");
  m_hub->setProvider(std::move(provider));
}

void AdService::setPauseAppWhileShowing(bool pause) { m_hub->pauseAppWhileShowing = pause; }

bool AdService::pausesAppWhileShowing() const { return m_hub->pauseAppWhileShowing; }

void AdService::initialize(std::string applicationId) { m_hub->initialize(std::move(applicationId)); }

bool AdService::initialized() const { return m_hub->initialized; }

const std::string& AdService::applicationId() const { return m_hub->applicationId; }

std::shared_ptr<RewardedAd> AdService::createRewardedAd(std::string adUnitId) {
  return m_hub->create(m_hub, std::move(adUnitId));
}

void AdService::onInputStage() { m_hub->frame(world().unscaledDeltaTime()); }

}  // namespace sv
