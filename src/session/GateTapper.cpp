#include "session/GateTapper.h"

#include <cstdio>
#include <cstdlib>  // Required for: setenv (the application id)
#include <iterator>
#include <vector>

#include "menus/SplashCanvas.h"
#include "platform/core/World.h"
#include "platform/input/Touches.h"
#include "platform/services/DebugLog.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "platform/services/ObservedPreferenceStore.h"
#include "platform/services/Runtime.h"
#include "platform/services/Settings.h"
#include "platform/ui/Interface.h"
#include "scenes/GameScenes.h"
#include "state/GameData.h"

namespace sv {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFinger = 77;
// 2027-01-15, a day like any other.
constexpr int32_t kFirstDay = 20833;
// What the menu logs when the store link is asked for with the tapper's application id.
constexpr const char* kLinkRefused = "is not a package name";

const char* const kGateKeys[] = {"Button_Gate_0", "Button_Gate_1", "Button_Gate_2", "Button_Gate_3", "Button_Gate_4",
                                 "Button_Gate_5", "Button_Gate_6", "Button_Gate_7", "Button_Gate_8", "Button_Gate_9",
                                 "Button_Gate_Clear", "Button_Gate_OK", "Button_Gate_Close"};

// The tapper's own draws, apart from the game's shared sequence (splitmix64).
struct Draws {
  uint64_t state;
  uint64_t next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  float unit() { return static_cast<float>(next() >> 40) / static_cast<float>(1ULL << 24); }
  size_t below(size_t count) { return static_cast<size_t>(next() % count); }
};

Rect* Topmost(Interface& ui, const char* name) {
  Rect* found = nullptr;
  for (Rect* rect : ui.drawOrder())
    if (rect->object().name() == name) found = rect;
  return found;
}

}  // namespace

struct GateTapper::Device {
  explicit Device(uint64_t seed) : runtime(seed), world(runtime), draws{seed ^ 0x5eed} {}
  Runtime runtime;
  World world;
  Draws draws;
  std::vector<PreferenceEntry> unit;  // the write being heard
};

GateTapper::GateTapper(uint64_t seed) : m_device(std::make_unique<Device>(seed)) {
  Device& d = *m_device;
  GameData::ResetToStartValues();
  d.runtime.clock().setDay(kFirstDay);
  // What the game saves tells what happened: a judged answer changes the gate's lock, and only
  // Start again writes the money and the hero in one unit. A pass is seen on the screen (the
  // corner opens) or in the log (the store link was asked for).
  d.runtime.usePreferences(std::make_unique<ObservedPreferenceStore>(
      std::make_unique<MemoryPreferenceStore>(), [&d](const PreferenceEntry& entry) { d.unit.push_back(entry); },
      [this, &d] {
        const PreferenceEntry* misses = nullptr;
        const PreferenceEntry* until = nullptr;
        bool money = false, hero = false;
        for (const PreferenceEntry& entry : d.unit) {
          if (entry.key == "m_gate_Misses") misses = &entry;
          if (entry.key == "m_gate_LockedUntil") until = &entry;
          money = money || entry.key == "m_now_Money";
          hero = hero || entry.key == "m_number_Character";
        }
        if (money && hero) {
          ++m_figures.erases;
        } else if (misses && until) {
          ++m_figures.triesJudged;
          if (misses->intValue == 0 && !until->stringValue.empty() && until->stringValue != m_lastUntil) {
            ++m_figures.locks;
            const int64_t length = std::stoll(until->stringValue) - m_device->runtime.clock().nowSeconds();
            if (length > m_figures.longestLockSeconds) m_figures.longestLockSeconds = length;
          }
          m_lastUntil = until->stringValue;
        }
        d.unit.clear();
      }));
  // A pass through Rate must not start the store app: an id that is no package name keeps the
  // link closed (with a log line).
  const std::string variable = Settings::VariableFor(settings::kApplicationId);
  if (const char* old = std::getenv(variable.c_str())) m_oldApplicationId = old;
  m_hadApplicationId = std::getenv(variable.c_str()) != nullptr;
  setenv(variable.c_str(), "no package", 1);
  RegisterGameScenes(d.world);
  // The town is not what is measured: Play leads to an empty scene, and the tapper starts the
  // game again from there.
  d.world.registerScene(kTownBuildIndex, kTownSceneName, [](World&) {});
  m_startSeconds = d.runtime.clock().now();
}

GateTapper::~GateTapper() {
  const std::string variable = Settings::VariableFor(settings::kApplicationId);
  if (m_hadApplicationId)
    setenv(variable.c_str(), m_oldApplicationId.c_str(), 1);
  else
    unsetenv(variable.c_str());
}

void GateTapper::startGame() {
  World& world = m_device->world;
  world.loadSceneNow(kStartMenuBuildIndex);
  world.advance(kFrame);
  // The splash in one long frame: it ends by game time, and the clock moves with it.
  world.advance(SplashCanvas::kSeconds + 0.1f);
  world.advance(kFrame);
}

void GateTapper::runSequence(int taps) {
  const DebugLog::Capture log;
  startGame();
  for (int i = 0; i < taps; ++i) tapOnce();
  m_figures.passes += static_cast<long long>(log.count(kLinkRefused));
  ++m_figures.sequences;
  m_figures.deviceSeconds = m_device->runtime.clock().now() - m_startSeconds;
}

void GateTapper::tapOnce() {
  Device& d = *m_device;
  World& world = d.world;
  if (world.sceneName() != kStartMenuSceneName) startGame();
  Interface& ui = world.service<Interface>();
  Vec2 point(d.draws.unit() * kReferenceWidth, d.draws.unit() * kReferenceHeight);
  const bool gateOpen = Topmost(ui, "Button_Gate_OK") != nullptr;
  const bool cornerOpen = Topmost(ui, "Panel_ParentsCorner") != nullptr;
  const float aim = d.draws.unit();
  const char* target = nullptr;
  if (gateOpen && aim < 0.8f)
    target = kGateKeys[d.draws.below(std::size(kGateKeys))];
  else if (!gateOpen && !cornerOpen && aim < 0.5f)
    target = aim < 0.35f ? "Button_Parents" : "Button_Rate";
  if (target)
    if (Rect* rect = Topmost(ui, target)) {
      point = rect->box().center();
      if (gateOpen) ++m_figures.tapsOnGateKeys;
    }
  world.service<Touches>().tap(ui.toScreen(point), kFinger);
  world.advance(kFrame);
  ++m_figures.taps;
  if (!cornerOpen && Topmost(world.service<Interface>(), "Panel_ParentsCorner") != nullptr) ++m_figures.passes;
}

std::string GateTapper::report() const {
  const GateTapperFigures& f = m_figures;
  char text[1024];
  std::snprintf(text, sizeof text,
                "%lld sequences of taps, %lld taps (%.0f%% on the gate's keys)\n"
                "a sequence: the game started afresh (menu rebuilt, splash waited out), then its taps, one frame\n"
                "each; the store (progress, the gate's lock) and the clock go on across sequences, as on one device\n"
                "the device's clock moved %.1f days\n"
                "answers judged %lld, locks %lld (the longest %lld s), passes %lld, erases %lld\n"
                "(four random digits match the answer once in 10,000: at most %.4f passes expected from %lld answers)\n",
                f.sequences, f.taps, f.taps > 0 ? 100.0 * static_cast<double>(f.tapsOnGateKeys) / static_cast<double>(f.taps) : 0.0,
                f.deviceSeconds / 86400.0, f.triesJudged, f.locks, static_cast<long long>(f.longestLockSeconds), f.passes,
                f.erases, static_cast<double>(f.triesJudged) / 10000.0, f.triesJudged);
  return text;
}

}  // namespace sv
