#include "platform/services/ads/SimulatedAdProvider.h"

#include <cerrno>
#include <cmath>
#include <cstdio>   // Required for: std::snprintf
#include <cstdlib>  // Required for: std::getenv, std::strtod
#include <optional>
#include <string>

#include "platform/services/DebugLog.h"
#include "platform/services/SharedRandom.h"

namespace sv {
namespace {

// Float sums of frame times land a hair off whole seconds; this keeps "5" from lasting a frame
// too long and the end from waiting a frame more.
constexpr float kSecondsEpsilon = 1e-4f;

std::string Shown(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// The value of a variable when it is a finite number within [low, high]; otherwise nothing,
// with a warning when the variable was set at all.
std::optional<float> ReadNumber(const std::function<const char*(const char*)>& lookup, const char* name,
                                float low, float high, float fallback) {
  const char* text = lookup(name);
  if (text == nullptr || *text == '\0') return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  while (end != nullptr && (*end == ' ' || *end == '\t')) ++end;
  const bool number = end != text && end != nullptr && *end == '\0' && errno == 0 && std::isfinite(value);
  if (number && value >= low && value <= high) return static_cast<float>(value);
  DebugLog::Warn(std::string(name) + "=\"" + text + "\" is not a number from " + Shown(low) + " to " + Shown(high) +
                 "; using " + Shown(fallback) + " instead");
  return std::nullopt;
}

}  // namespace

SimulatedAdSettings SimulatedAdSettings::FromEnvironment(const std::function<const char*(const char*)>& lookup) {
  const std::function<const char*(const char*)> read =
      lookup ? lookup : [](const char* name) -> const char* { return std::getenv(name); };
  constexpr float kLongest = 24.0f * 3600.0f;  // a day: anything longer is a typo
  SimulatedAdSettings settings;
  if (auto value = ReadNumber(read, "SUMVILLE_AD_LOAD_SECONDS", 0.0f, kLongest, settings.loadSeconds))
    settings.loadSeconds = *value;
  if (auto value = ReadNumber(read, "SUMVILLE_AD_FAIL_RATE", 0.0f, 1.0f, settings.failRate)) settings.failRate = *value;
  if (auto value = ReadNumber(read, "SUMVILLE_AD_SECONDS", 0.0f, kLongest, settings.adSeconds))
    settings.adSeconds = *value;
  return settings;
}

SimulatedAdProvider::~SimulatedAdProvider() = default;

bool SimulatedAdProvider::drawFailure() const {
  // Rates of 0 and 1 take no draw, so the default setting leaves the game's shared random
  // sequence (and a seeded replay) exactly as it would be without ads.
  if (m_settings.failRate <= 0.0f) return false;
  if (m_settings.failRate >= 1.0f) return true;
  return SharedRandom::Range(0.0f, 1.0f) < m_settings.failRate;
}

void SimulatedAdProvider::onLoad(const std::shared_ptr<RewardedAd>& ad, const AdRequest&) {
  m_loads.push_back(PendingLoad{ad, m_settings.loadSeconds, drawFailure()});
}

bool SimulatedAdProvider::onShow(const std::shared_ptr<RewardedAd>& ad, std::string& whyNot) {
  if (m_showing) {
    whyNot = "another ad is already on screen";
    return false;
  }
  auto showing = std::make_shared<Showing>();
  showing->ad = ad;
  showing->secondsLeft = m_settings.adSeconds;
  std::weak_ptr<Showing> weak = showing;
  // The button holds the show weakly: once this provider (and the show) is gone it does nothing.
  showing->panel = SimulatedAdPanel::Build(
      world(), static_cast<int>(std::ceil(m_settings.adSeconds - kSecondsEpsilon)), [this, weak] {
        if (std::shared_ptr<Showing> live = weak.lock(); live && live == m_showing) closeAd();
      });
  if (pausesAppWhileShowing()) {
    showing->pausedGame = true;
    showing->scaleBefore = world().timeScale();
    world().setTimeScale(0.0f);
  }
  m_showing = std::move(showing);
  reportOpened(ad);
  return true;
}

void SimulatedAdProvider::onFrame(float unscaledSeconds) {
  for (PendingLoad& load : m_loads) {
    load.secondsLeft -= unscaledSeconds;
    if (load.secondsLeft > kSecondsEpsilon || load.ad.expired()) continue;
    if (load.fails)
      reportLoadFailed(load.ad, m_settings.failMessage);
    else
      reportLoaded(load.ad);
    load.ad.reset();  // done: dropped below
  }
  std::erase_if(m_loads, [](const PendingLoad& load) { return load.ad.expired(); });

  if (!m_showing) return;
  if (!m_showing->panel.present()) {
    // Someone else took the panel away: the ad is over, and the game clock must run again.
    finishShowing();
    return;
  }
  if (m_showing->finished) return;
  m_showing->secondsLeft -= unscaledSeconds;
  if (m_showing->secondsLeft > kSecondsEpsilon) {
    m_showing->panel.showSecondsLeft(static_cast<int>(std::ceil(m_showing->secondsLeft - kSecondsEpsilon)));
    return;
  }
  m_showing->finished = true;
  m_showing->panel.showFinished();
  reportEarned(m_showing->ad, m_settings.reward);
}

void SimulatedAdProvider::closeAd() {
  if (!m_showing) return;
  m_showing->panel.remove();
  finishShowing();
}

void SimulatedAdProvider::finishShowing() {
  std::shared_ptr<Showing> showing = std::move(m_showing);
  m_showing.reset();
  if (showing->pausedGame) world().setTimeScale(showing->scaleBefore);
  reportClosed(showing->ad);
}

}  // namespace sv
