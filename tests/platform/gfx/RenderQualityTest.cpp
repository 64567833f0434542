#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gfx/RenderQuality.h"

namespace sv::gfx {
namespace {

constexpr double kBudget = 1.0 / 60.0;

// Frames of this length that make one judging window.
int FramesPerWindow(double ms) {
  // Slow frames end a window by elapsed time, though not before the fewest frames; fast ones end
  // it at the full frame count.
  int frames = QualityGovernor::kFewestFrames;
  while (frames < QualityGovernor::kWindow && frames * ms / 1000.0 < QualityGovernor::kWindowSeconds) ++frames;
  return frames;
}

void PlayWindow(QualityGovernor& governor, double ms) {
  for (int i = 0, n = FramesPerWindow(ms); i < n; ++i) governor.addFrame(ms / 1000.0);
}

// Feeds whole judging windows of one frame time each; the level after each window.
std::vector<int> PlayWindows(QualityGovernor& governor, std::initializer_list<double> windowsOfMs) {
  std::vector<int> levels;
  for (double ms : windowsOfMs) {
    PlayWindow(governor, ms);
    levels.push_back(governor.level());
  }
  return levels;
}

TEST(RenderQuality, LadderGetsCheaperAtEveryStepAndKeepsMultisamplingAtFullSize) {
  for (int level = kBestQuality; level < kLowestQuality; ++level) {
    const QualityLevel better = QualityAt(level), cheaper = QualityAt(level + 1);
    const bool saves = cheaper.samples < better.samples || cheaper.sceneScale < better.sceneScale ||
                       (cheaper.shadowOnlyWhenMoved && !better.shadowOnlyWhenMoved);
    EXPECT_TRUE(saves) << "level " << level + 1;
    EXPECT_LE(cheaper.samples, better.samples);
    EXPECT_LE(cheaper.sceneScale, better.sceneScale);
    if (better.samples > 0) {
      EXPECT_EQ(better.sceneScale, 1.0f) << "a multisampled copy cannot stretch";
    }
  }
  // Levels beyond either end act as the nearest real one.
  EXPECT_EQ(QualityAt(-4).samples, QualityAt(kBestQuality).samples);
  EXPECT_EQ(QualityAt(99).sceneScale, QualityAt(kLowestQuality).sceneScale);
}

TEST(RenderQuality, SoftwareRasterizersStartOneStepDown) {
  EXPECT_EQ(StartingQuality("llvmpipe (LLVM 15.0.6, 256 bits)"), 1);
  // The rasterizer's name sits deep inside this text, so matching only the start would miss it.
  EXPECT_EQ(
      StartingQuality("ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)"),
      1);
  EXPECT_EQ(StartingQuality("Mali-G52 MC2"), 0);
  EXPECT_EQ(StartingQuality(""), 0);
}

TEST(RenderQuality, QualityTextIsAutoOrOneLevel) {
  struct Row {
    const char* text;
    bool ok;
    std::optional<int> pinned;
  };
  const Row rows[] = {{"auto", true, std::nullopt},
                      {"", true, std::nullopt},
                      {"0", true, 0},
                      {"5", true, 5},
                      {"6", false, std::nullopt},
                      {"-1", false, std::nullopt},
                      {"02", false, std::nullopt},
                      {"high", false, std::nullopt}};
  for (const Row& row : rows) {
    // No accepted row expects 3, so a parser that accepts "auto" but leaves the old pin in place
    // fails.
    std::optional<int> pinned = 3;
    EXPECT_EQ(ParseQuality(row.text, pinned), row.ok) << row.text;
    if (row.ok) {
      EXPECT_EQ(pinned, row.pinned) << row.text;
    }
  }
}

TEST(RenderQuality, SlowWindowsStepDownToTheBottomAndNoFurther) {
  // Every level a little cheaper, none cheap enough.
  QualityGovernor governor(1, kBudget);
  std::vector<int> levels;
  for (int window = 0; window < 6; ++window) {
    // Level 1 costs 56 ms and level 5 still 36 ms, over twice the budget. Each step saves about a
    // tenth, which must be enough to keep it.
    PlayWindow(governor, 61.0 - 5.0 * governor.level());
    levels.push_back(governor.level());
  }
  EXPECT_EQ(levels, (std::vector<int>{2, 3, 4, 5, 5, 5}));
}

TEST(RenderQuality, AStepDownThatSavesNothingIsTakenBackAndNotTriedAgain) {
  // A software rasterizer that pays for vertices: the smaller scene of levels 4 and 5 costs
  // the same, or a little more for the stretching.
  const double msAt[kQualityLevels] = {40, 30, 25, 22, 23, 22};
  QualityGovernor governor(1, kBudget);
  std::vector<int> framesAt(kQualityLevels, 0);
  for (int window = 0; window < 300; ++window) {
    PlayWindow(governor, msAt[governor.level()]);
    // Counts windows, not frames, under the level chosen at the window's end. The drop from 3 to 4
    // counts once for 4; the 23 ms window played there ends back at 3.
    ++framesAt[static_cast<size_t>(governor.level())];
  }
  EXPECT_EQ(governor.level(), 3);
  EXPECT_EQ(framesAt[4], 1) << "one window to learn it saves nothing";
  EXPECT_EQ(framesAt[5], 0);
}

TEST(RenderQuality, OneSlowFrameInAWindowMovesNothing) {
  QualityGovernor governor(kBestQuality, kBudget);
  // The mean is about 64 ms, far over budget, so judging by the average would step down; nine
  // frames in ten are on time.
  for (int i = 0; i < QualityGovernor::kWindow * 8; ++i) governor.addFrame(i % 10 == 0 ? 0.5 : 0.016);
  EXPECT_EQ(governor.level(), kBestQuality);
}

TEST(RenderQuality, HeadroomStepsBackUpAfterTwoFastWindows) {
  QualityGovernor governor(4, kBudget);
  // The count of fast windows starts afresh after each step, hence two windows per level.
  EXPECT_EQ(PlayWindows(governor, {8, 8, 8, 8, 8}), (std::vector<int>{4, 3, 3, 2, 2}));
}

TEST(RenderQuality, OnAPacedDisplayItTriesUpAndWaitsLongerAfterEachFailedTry) {
  // 60 Hz pacing: on budget at level 3, too slow at level 2.
  QualityGovernor governor(3, kBudget);
  // Returns how many windows it took, or -1 at the limit, which also fails the comparisons below.
  auto windowsUntilLevel = [&](int target, int limit) {
    for (int windows = 1; windows <= limit; ++windows) {
      PlayWindow(governor, governor.level() <= 2 ? 33.3 : 16.7);
      if (governor.level() == target) return windows;
    }
    return -1;
  };
  const int firstTry = windowsUntilLevel(2, 1000);
  ASSERT_GT(firstTry, 0);
  EXPECT_EQ(windowsUntilLevel(3, 1), 1);  // the try was too slow: straight back
  const int secondTry = windowsUntilLevel(2, 1000);
  EXPECT_EQ(windowsUntilLevel(3, 1), 1);
  const int thirdTry = windowsUntilLevel(2, 1000);
  // Waits at least double, give or take one window: a first try after 10 means the second takes 19
  // or more.
  EXPECT_GE(secondTry, 2 * firstTry - 1);
  EXPECT_GE(thirdTry, 2 * secondTry - 1);
}

TEST(RenderQuality, ALevelThatMissesEveryFrameByALittleIsLeftAndRarelyTriedAgain) {
  // No pacing: level 0 takes 18 ms (a millisecond over), level 1 takes 13 ms.
  QualityGovernor governor(0, kBudget);
  std::vector<int> framesAt(kQualityLevels, 0);
  for (int window = 0; window < 400; ++window) {
    PlayWindow(governor, governor.level() == 0 ? 18.0 : 13.0);
    ++framesAt[static_cast<size_t>(governor.level())];
  }
  EXPECT_EQ(governor.level(), 1);
  EXPECT_LT(framesAt[0], 20) << "tries of the best level should back off";
}

TEST(RenderQuality, APacedDisplayAtTheBudgetWithJitterKeepsItsLevel) {
  QualityGovernor governor(0, kBudget);
  // Windows 0.2 ms over budget must not cost a level, while the steady 18 ms above must.
  for (int window = 0; window < 50; ++window) PlayWindow(governor, window % 2 ? 16.9 : 16.5);
  EXPECT_EQ(governor.level(), 0);
}

// A busy machine, frame by frame: each level's own cost with the jitter of other work on top
// (a fixed pseudo-random sequence, so the trace is the same every run). Returns the level
// after every judging window.
struct Load {
  const char* name;
  double msAt[kQualityLevels];
  double jitterMs;  // each frame up to this much slower
};

std::vector<int> PlayLoad(QualityGovernor& governor, const Load& load, double seconds, uint32_t& seed) {
  std::vector<int> levels;
  int windowLevel = governor.level();
  for (double t = 0.0; t < seconds;) {
    seed = seed * 1664525u + 1013904223u;
    const double ms = load.msAt[governor.level()] + load.jitterMs * static_cast<double>(seed >> 8) / (1 << 24);
    t += ms / 1000.0;
    if (governor.addFrame(ms / 1000.0) || windowLevel != governor.level()) levels.push_back(governor.level());
    windowLevel = governor.level();
  }
  return levels;
}

TEST(RenderQuality, ABorderlineLoadSettlesInsteadOfFlapping) {
  // Under load at a windowed start, level 1 is a little too slow, level 2 is over and under the
  // budget by turns, level 3 has headroom: each level asks to step away from it, down or up.
  const Load loads[] = {
      {"1 slow, 2 borderline, 3 fast", {30, 19.5, 14.5, 9.5, 9, 9}, 3.0},
      {"1 and 2 borderline, 3 fast", {30, 18.5, 16.0, 10.0, 9, 9}, 4.0},
      {"2 slow, 3 fast", {30, 25, 19.5, 11.5, 11, 11}, 1.5},
  };
  for (const Load& load : loads) {
    SCOPED_TRACE(load.name);
    QualityGovernor governor(1, kBudget);
    uint32_t seed = 12345;
    const std::vector<int> first = PlayLoad(governor, load, 20.0, seed);
    const std::vector<int> later = PlayLoad(governor, load, 120.0, seed);
    // Today's rule (13 switches in 20 s on the machine that showed it) made 21 to 29 here,
    // and over a hundred in the two minutes after.
    EXPECT_LE(first.size(), 4u) << "switches in the first 20 s";
    EXPECT_LE(later.size(), 6u) << "switches in the next two minutes";

    // The load goes: the hold-offs, however long they grew, still let the best level back.
    const Load idle{"idle", {8, 8, 8, 8, 8, 8}, 0.5};
    PlayLoad(governor, idle, 2 * QualityGovernor::kLongestHoldOffSeconds + 10.0, seed);
    EXPECT_EQ(governor.level(), kBestQuality);
  }
}

TEST(RenderQuality, PinnedLevelStaysAndCountsItsFrames) {
  QualityGovernor governor(0, kBudget);
  governor.pin(4);
  // Unpinned, the 100 ms windows would push the level down and the 1 ms ones up.
  PlayWindows(governor, {100, 100, 1, 1});
  EXPECT_EQ(governor.level(), 4);
  EXPECT_EQ(governor.framesAtLevel()[4], 2 * FramesPerWindow(100) + 2 * FramesPerWindow(1));
}

}  // namespace
}  // namespace sv::gfx
