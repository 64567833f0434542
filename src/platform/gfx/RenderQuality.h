// How much the 3D scene may cost, as a short ladder of levels the renderer steps down and back
// up as the frame time asks (no GL here, so the choice is tested headless). The interface is
// always drawn at the full size of the window; only the 3D scene pays for the lower levels.
//
//   level  multisampling  shadow map                                3D scene size
//   0      4x             drawn every frame                         full
//   1      2x             drawn every frame                         full
//   2      none           drawn every frame                         full
//   3      none           drawn only when the view or a caster moved  full
//                         (what stands still is kept while the view does)
//   4      none           drawn only when moved                     0.85 of each side
//   5      none           drawn only when moved                     0.7 of each side
//
// A software rasterizer (Mesa's llvmpipe, SwiftShader) starts at level 1.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sv::gfx {

struct QualityLevel {
  int samples = 4;  // multisampling of the 3D scene; 0 for none
  bool shadowOnlyWhenMoved = false;
  float sceneScale = 1.0f;  // of each side of the framebuffer
};

inline constexpr int kQualityLevels = 6;
inline constexpr int kBestQuality = 0;
inline constexpr int kLowestQuality = kQualityLevels - 1;

// The level's settings; a level outside the ladder reads as the nearest one.
QualityLevel QualityAt(int level);
// "2 (no MSAA, shadows every frame, scene at 1.00)", for the frame-times output and logs.
std::string DescribeQuality(int level);

// Where an unpinned renderer starts: one step down when the GL renderer string names a
// software rasterizer.
int StartingQuality(std::string_view glRenderer);

// "auto" (or empty) is nullopt: adapt. A number 0..5 pins that level. Anything else is an
// error, reported as false.
bool ParseQuality(std::string_view text, std::optional<int>& pinned);

// Watches the time between frames and moves the level. Judged every kWindow frames, or sooner
// once the window holds kWindowSeconds of frames (at least kFewestFrames), by their median, so
// one slow frame (a scene change, a stall) moves nothing and a far too slow start is left in
// seconds, not minutes:
// - a median above kSlowFactor x the budget steps down one level;
// - two windows in a row a little over the budget (above kOverFactor x the budget, which a
//   display pacing frames at the budget's own rate never shows) step down one level too, so the
//   game does not settle on a level that misses every frame by a millisecond;
// - a step down that does not make the frames at least (1 - kLeastGain) faster is taken back,
//   and the levels below are not tried again: a software rasterizer that pays for vertices,
//   not pixels, gains nothing from a smaller scene and would only lose sharpness;
// - two windows in a row below kFastFactor x the budget step up one level;
// - a display that paces frames at its own rate never shows headroom, so after a run of windows
//   on budget the governor tries one level up; a try that turns out too slow doubles the wait
//   before the next one (up to kLongestWait windows), so it settles instead of flickering;
// - either way, a level the governor stepped down from is returned to only after
//   kFirstHoldOffSeconds at the level below, and each return doubles that hold-off for the level
//   (up to kLongestHoldOffSeconds): on a busy machine where one level is a little too slow and
//   the next has headroom, the fast windows alone would send it up and down every second or two.
//   The hold-off counts seconds, not windows, which are shorter the faster the frames.
class QualityGovernor {
 public:
  static constexpr int kWindow = 30;
  static constexpr double kWindowSeconds = 0.5;
  static constexpr int kFewestFrames = 5;
  static constexpr double kSlowFactor = 1.2;
  static constexpr double kOverFactor = 1.04;
  static constexpr double kLeastGain = 0.05;
  static constexpr double kFastFactor = 0.75;
  static constexpr int kFirstWait = 8;  // windows on budget before trying a level up
  static constexpr double kFirstHoldOffSeconds = 8.0;
  static constexpr double kLongestHoldOffSeconds = 120.0;
  static constexpr int kLongestWait = 128;

  // budgetSeconds: the frame time to hold (1/60 s for a 60 Hz display).
  explicit QualityGovernor(int startLevel, double budgetSeconds = 1.0 / 60.0);

  // Holds the level where it is, whatever the frame times say (for measuring).
  void pin(int level);
  bool pinned() const { return m_pinned; }

  // Adds the time since the previous frame; true when the level changed.
  bool addFrame(double seconds);
  int level() const { return m_level; }
  // Frames seen at each level so far (index = level), for the figures.
  const std::vector<long>& framesAtLevel() const { return m_framesAtLevel; }

 private:
  void judge(double median);
  void stepDown(double median);
  bool takeBackAStepThatDidNotHelp(double median);
  void stepUp();
  void moveTo(int level);

  double m_budget;
  int m_level;
  bool m_pinned = false;
  std::vector<double> m_window;
  double m_windowSeconds = 0.0;
  std::vector<long> m_framesAtLevel;
  int m_fastWindows = 0;
  int m_overWindows = 0;
  int m_lowestUseful = kLowestQuality;  // the deepest level worth stepping down to
  double m_medianBeforeStep = 0.0;      // > 0 while the last step down is being judged
  int m_steadyWindows = 0;
  int m_wait = kFirstWait;
  int m_windowsSinceUp = -1;  // windows since the last step up, -1 when it was a step down
  double m_secondsAtLevel = 0.0;  // of frames since the level last changed
  std::array<double, kQualityLevels> m_holdOff{};  // by level: seconds below it before a return; 0 until left
};

}  // namespace sv::gfx
