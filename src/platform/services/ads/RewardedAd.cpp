#include "platform/services/ads/RewardedAd.h"

#include "platform/services/ads/AdHub.h"

namespace sv {

RewardedAd::RewardedAd(Key, std::string adUnitId, std::weak_ptr<AdHub> hub)
    : m_adUnitId(std::move(adUnitId)), m_hub(std::move(hub)) {}

void RewardedAd::load(const AdRequest& request) {
  if (std::shared_ptr<AdHub> hub = m_hub.lock()) hub->load(*this, request);
}

void RewardedAd::show() {
  if (std::shared_ptr<AdHub> hub = m_hub.lock()) hub->show(*this);
}

}  // namespace sv
