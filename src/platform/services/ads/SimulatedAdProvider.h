// The ad provider of the desktop and web builds, where no advertising network runs: loads
// finish after a short wait (or fail at a set rate), and a show puts SimulatedAdPanel over the
// game with a countdown.
//
// Every wait runs on unscaled time, so ads load and count down while the game is paused. A
// show, with the pause option set, sets the world's time scale to 0 while the panel is up and
// puts back the scale it found when the panel goes.
//
// The panel: the countdown runs from the ad's length to 0; at 0 the reward is earned and the
// panel says it is done. The panel stays until the player taps Close (real rewarded ads wait
// for the close too); closing earlier earns nothing. Either way closed follows.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/services/ads/AdService.h"
#include "platform/services/ads/SimulatedAdPanel.h"

namespace sv {

struct SimulatedAdSettings {
  float loadSeconds = 1.5f;  // SUMVILLE_AD_LOAD_SECONDS: wait before a load succeeds or fails
  float failRate = 0.0f;     // SUMVILLE_AD_FAIL_RATE: 0..1, share of loads that fail
  float adSeconds = 5.0f;    // SUMVILLE_AD_SECONDS: how long the ad plays before it pays
  AdReward reward{"reward", 1.0};
  std::string failMessage = "No ad is available right now (simulated load failure)";

  // The defaults, each overridden by its environment variable when that holds a valid number.
  // A value that is not a number or out of range is ignored with a warning naming the variable.
  // lookup stands in for std::getenv (tests pass their own).
  static SimulatedAdSettings FromEnvironment(const std::function<const char*(const char*)>& lookup = {});
};

class SimulatedAdProvider : public AdProvider {
 public:
  explicit SimulatedAdProvider(SimulatedAdSettings settings = {}) : m_settings(std::move(settings)) {}
  ~SimulatedAdProvider() override;

  const SimulatedAdSettings& settings() const { return m_settings; }
  bool adOnScreen() const { return m_showing != nullptr; }
  // Closes the ad on screen as its close button does (for a back key); nothing when none is.
  void closeAd();

 protected:
  void onLoad(const std::shared_ptr<RewardedAd>& ad, const AdRequest& request) override;
  bool onShow(const std::shared_ptr<RewardedAd>& ad, std::string& whyNot) override;
  void onFrame(float unscaledSeconds) override;

 private:
  struct PendingLoad {
    std::weak_ptr<RewardedAd> ad;
    float secondsLeft = 0.0f;
    bool fails = false;
  };
  struct Showing {
    std::weak_ptr<RewardedAd> ad;
    SimulatedAdPanel panel;
    float secondsLeft = 0.0f;
    bool finished = false;
    bool pausedGame = false;
    float scaleBefore = 1.0f;
  };

  bool drawFailure() const;
  void finishShowing();

  SimulatedAdSettings m_settings;
  std::vector<PendingLoad> m_loads;
  std::shared_ptr<Showing> m_showing;  // shared so the close button can hold it weakly
};

}  // namespace sv
