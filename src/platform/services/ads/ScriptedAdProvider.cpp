#include "platform/services/ads/ScriptedAdProvider.h"

#include <algorithm>
#include <stdexcept>

namespace sv {

std::vector<std::shared_ptr<RewardedAd>> ScriptedAdProvider::ads() const {
  std::vector<std::shared_ptr<RewardedAd>> live;
  for (const auto& weak : m_created)
    if (auto ad = weak.lock()) live.push_back(std::move(ad));
  return live;
}

std::shared_ptr<RewardedAd> ScriptedAdProvider::latest(std::string_view adUnitId) const {
  for (auto it = m_created.rbegin(); it != m_created.rend(); ++it)
    if (auto ad = it->lock(); ad && ad->adUnitId() == adUnitId) return ad;
  return nullptr;
}

void ScriptedAdProvider::take(std::vector<std::weak_ptr<RewardedAd>>& list, const RewardedAd& ad, const char* what) {
  auto found = std::find_if(list.begin(), list.end(), [&](const auto& weak) { return weak.lock().get() == &ad; });
  if (found == list.end())
    throw std::logic_error("ScriptedAdProvider: ad unit " + ad.adUnitId() + " " + what);
  list.erase(found);
}

void ScriptedAdProvider::finishLoading(RewardedAd& ad) {
  take(m_awaitingLoad, ad, "is not loading (or its load outcome is already scripted)");
  reportLoaded(ad.weak_from_this());
}

void ScriptedAdProvider::failLoading(RewardedAd& ad, std::string message) {
  take(m_awaitingLoad, ad, "is not loading (or its load outcome is already scripted)");
  reportLoadFailed(ad.weak_from_this(), std::move(message));
}

void ScriptedAdProvider::earnReward(RewardedAd& ad, AdReward reward) {
  if (std::none_of(m_onScreen.begin(), m_onScreen.end(), [&](const auto& weak) { return weak.lock().get() == &ad; }))
    throw std::logic_error("ScriptedAdProvider: ad unit " + ad.adUnitId() +
                           " is not on screen (or its close is already scripted)");
  reportEarned(ad.weak_from_this(), std::move(reward));
}

void ScriptedAdProvider::close(RewardedAd& ad) {
  take(m_onScreen, ad, "is not on screen (or its close is already scripted)");
  reportClosed(ad.weak_from_this());
}

void ScriptedAdProvider::onCreated(const std::shared_ptr<RewardedAd>& ad) {
  std::erase_if(m_created, [](const auto& weak) { return weak.expired(); });
  m_created.push_back(ad);
}

void ScriptedAdProvider::onLoad(const std::shared_ptr<RewardedAd>& ad, const AdRequest& request) {
  m_loads.push_back(Load{ad->adUnitId(), request});
  m_awaitingLoad.push_back(ad);
}

bool ScriptedAdProvider::onShow(const std::shared_ptr<RewardedAd>& ad, std::string& whyNot) {
  if (m_nextShowFailure) {
    whyNot = std::move(*m_nextShowFailure);
    m_nextShowFailure.reset();
    return false;
  }
  m_onScreen.push_back(ad);
  reportOpened(ad);
  return true;
}

}  // namespace sv
