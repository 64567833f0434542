// One rewarded advertisement: the player watches it to its end and earns a reward. The game
// creates it through AdService::createRewardedAd, subscribes to its events, loads it, and shows
// it once loaded. A shown ad is used up; load it again (or create a new one) for the next show.
//
// Events are delivered on the game's logic thread, from inside World::advance (the ad service's
// input stage), never inside the call that caused them: subscribers may freely load, show,
// create or drop ads. For one ad they come in this order:
//   load:  loaded | failedToLoad(message)
//   show:  opening, [userEarnedReward(reward)], closed | failedToShow(message)
// Dropping the last shared_ptr to an ad simply ends it: events still queued for it are
// discarded, and its subscribers are never called again.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/ads/AdRequest.h"

namespace sv {

class AdHub;

// What the network says the player earned. The game decides what it is worth.
struct AdReward {
  std::string type;
  double amount = 0.0;
  bool operator==(const AdReward&) const = default;
};

// A list of subscribers to one kind of event, called in the order they subscribed.
template <class... Args>
class AdEvent {
 public:
  // An empty function is ignored.
  void subscribe(std::function<void(Args...)> subscriber) {
    if (subscriber) m_subscribers.push_back(std::move(subscriber));
  }
  std::size_t subscriberCount() const { return m_subscribers.size(); }

 private:
  friend class AdHub;
  void deliver(Args... args) const {
    // A subscriber may subscribe more (or drop the ad): run the ones present when it began.
    const auto subscribers = m_subscribers;
    for (const auto& subscriber : subscribers) subscriber(args...);
  }

  std::vector<std::function<void(Args...)>> m_subscribers;
};

class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
 public:
  // Idle: new, or its last load failed. Shown: closed after a show; load it again to reuse it.
  enum class State { Idle, Loading, Loaded, Showing, Shown };

  // Only the ad service makes ads (the key keeps the constructor to it).
  class Key {
    friend class AdHub;
    Key() = default;
  };
  RewardedAd(Key, std::string adUnitId, std::weak_ptr<AdHub> hub);
  RewardedAd(const RewardedAd&) = delete;
  RewardedAd& operator=(const RewardedAd&) = delete;

  AdEvent<> loaded;
  AdEvent<const std::string&> failedToLoad;
  AdEvent<> opening;
  AdEvent<const std::string&> failedToShow;
  AdEvent<const AdReward&> userEarnedReward;
  AdEvent<> closed;

  const std::string& adUnitId() const { return m_adUnitId; }
  State state() const { return m_state; }

  // Starts loading with a copy of the request; loaded or failedToLoad follows. Ignored (with a
  // warning in the debug log) while the ad is loading or on screen.
  void load(const AdRequest& request);
  // True from the delivery of loaded until the ad is shown.
  bool isLoaded() const { return m_state == State::Loaded; }
  // Puts a loaded ad on screen (opening follows); otherwise failedToShow follows, saying why,
  // and the ad stays as it was.
  void show();
  // The request of the last accepted load, or nothing before the first.
  const std::optional<AdRequest>& lastRequest() const { return m_lastRequest; }

 private:
  friend class AdHub;

  std::string m_adUnitId;
  std::weak_ptr<AdHub> m_hub;  // empty once the world (and its ad service) is gone
  State m_state = State::Idle;
  std::optional<AdRequest> m_lastRequest;
};

}  // namespace sv
