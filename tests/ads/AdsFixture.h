// The ad controller as the game runs it: a small start menu at build index 0 holding the
// "AdsController" object (its m_earnCanvas a one-object "EarnedPanel"), and the town's HUD at
// build index 1. The ads are scripted, so nothing loads, fails or pays unless a test says so.
#pragma once

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdSettings.h"
#include "ads/AdsController.h"
#include "platform/services/DebugLog.h"
#include "platform/services/ads/AdService.h"
#include "platform/services/ads/ScriptedAdProvider.h"
#include "support/HudFixture.h"

namespace sv::testing {

inline constexpr int kAdsMenuIndex = 0;
inline constexpr int kAdsTownIndex = 1;  // HudTest's scene
inline constexpr AdSlot kAllSlots[] = {AdSlot::Revive, AdSlot::X2, AdSlot::Gift, AdSlot::Gift_Start};

inline const char* SlotName(AdSlot slot) {
  switch (slot) {
    case AdSlot::Revive: return "Revive";
    case AdSlot::X2: return "X2";
    case AdSlot::Gift: return "Gift";
    case AdSlot::Gift_Start: return "Gift_Start";
  }
  return "?";
}

// The line DebugLog::Log writes for `message`.
inline std::string Logged(const std::string& message) { return "[sumville] " + message; }
inline std::string Warned(const std::string& message) { return "[sumville warn] " + message; }

inline Template EarnedPanelStandIn() {
  return Template([](World& world) -> SceneObject& { return world.create("EarnedPanel"); });
}

inline void BuildAdsMenu(World& world) {
  world.create("AdsController").add<AdsController>().m_earnCanvas = EarnedPanelStandIn();
}

// Sets an environment variable for one test and puts back what was there.
class ScopedEnvironment {
 public:
  ScopedEnvironment(std::string name, const char* value) : m_name(std::move(name)) {
    if (const char* old = std::getenv(m_name.c_str())) m_old = old;
    setenv(m_name.c_str(), value, 1);
  }
  ~ScopedEnvironment() {
    if (m_old)
      setenv(m_name.c_str(), m_old->c_str(), 1);
    else
      unsetenv(m_name.c_str());
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string m_name;
  std::optional<std::string> m_old;
};

// The seven settings every load sends, in their order.
inline void ExpectSevenSettings(const AdRequest& request) {
  EXPECT_EQ(request.testDevices(), (std::vector<std::string>{"3.17.0", "0123456789ABCDEF0123456789ABCDEF"}));
  EXPECT_EQ(request.keywords(), std::vector<std::string>{"game"});
  EXPECT_EQ(request.gender(), AdGender::Male);
  EXPECT_EQ(request.birthday(), (AdBirthday{1985, 1, 1}));
  EXPECT_EQ(request.childDirected(), false);
  EXPECT_EQ(request.extras(), (std::vector<AdRequest::Extra>{{"color_bg", "9B30FF"}}));
}

class AdsTest : public HudTest {
 protected:
  AdsTest() : scripted(world.service<AdService>().install<ScriptedAdProvider>()) {
    world.registerScene(kAdsMenuIndex, "AdsMenu", BuildAdsMenu);
  }

  // The game's start: the menu opens and its controller starts, creating and loading four ads.
  void openMenu() {
    world.loadSceneNow(kAdsMenuIndex);
    frames(1);
  }
  void openTown() {
    world.loadSceneNow(kAdsTownIndex);
    frames(1);
  }
  // The menu first, as the game does, then the town.
  void startInTown() {
    openMenu();
    openTown();
  }

  AdsController& ads() { return *AdsController::Instance(); }
  // The slot's current ad (the newest the controller holds for its unit).
  std::shared_ptr<RewardedAd> ad(AdSlot slot) { return scripted.latest(settings::AdUnitDefault(slot)); }
  // How many loads the slot's unit has had, retries and reloads included.
  int loadsOf(AdSlot slot) {
    int count = 0;
    for (const auto& load : scripted.loads()) count += load.adUnitId == settings::AdUnitDefault(slot);
    return count;
  }
  // The network finishes the slot's current load; the next frame delivers it.
  void load(AdSlot slot) {
    scripted.finishLoading(*ad(slot));
    frames(1);
  }
  void loadAll() {
    for (AdSlot slot : kAllSlots) scripted.finishLoading(*ad(slot));
    frames(1);
  }
  // Every ad still loading fails; the next frame delivers the failures.
  void failEveryLoad(const std::string& message) {
    for (const auto& each : scripted.ads())
      if (each->state() == RewardedAd::State::Loading) scripted.failLoading(*each, message);
    frames(1);
  }
  // The slot's ad on screen pays (when `earn`) and is closed, each delivered in its frame.
  void finishWatching(AdSlot slot, bool earn) {
    std::shared_ptr<RewardedAd> shown = ad(slot);
    if (earn) {
      scripted.earnReward(*shown);
      frames(1);
    }
    scripted.close(*shown);
    frames(1);
  }
  int objectsNamed(std::string_view name) {
    int count = 0;
    for (SceneObject* object : world.objects()) count += object->name() == name;
    return count;
  }

  ScriptedAdProvider& scripted;
};

}  // namespace sv::testing
