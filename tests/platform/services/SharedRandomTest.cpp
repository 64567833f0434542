#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <set>
#include <vector>

#include "platform/services/SharedRandom.h"

namespace sv {
namespace {

// These numbers are the contract between the native and the web build (this test runs in both)
// and with every recorded --seed session: a change to any of them breaks replays.
TEST(SharedRandom, SeededSequenceIsPinned) {
  // The full-width draw returns the raw generator output minus one, so this checks the core
  // against the PCG32 reference outputs for pcg32_srandom(42, 54).
  SharedRandom::Seed(42);
  for (uint32_t reference : {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu}) {
    const int64_t draw = SharedRandom::Range(INT_MIN, INT_MAX);
    EXPECT_EQ(draw - INT_MIN + 1, int64_t{reference});
  }

  SharedRandom::Seed(42);
  std::vector<int> small;
  for (int i = 0; i < 8; ++i) small.push_back(SharedRandom::Range(0, 100));
  EXPECT_EQ(small, (std::vector<int>{63, 48, 72, 51, 74, 79, 74, 50}));

  SharedRandom::Seed(42);
  std::vector<float> floats;
  for (int i = 0; i < 4; ++i) floats.push_back(SharedRandom::Range(-1.0f, 1.0f));
  EXPECT_EQ(floats, (std::vector<float>{0.260620475f, -0.0368666649f, 0.454016089f, 0.0298751593f}));
}

TEST(SharedRandom, SeedRestartsTheSequenceAndSeedsDiffer) {
  const auto firstDraws = [](uint64_t seed) {
    SharedRandom::Seed(seed);
    std::vector<int> draws;
    for (int i = 0; i < 16; ++i) draws.push_back(SharedRandom::Range(0, 1 << 30));
    return draws;
  };
  EXPECT_EQ(firstDraws(7), firstDraws(7));
  EXPECT_NE(firstDraws(7), firstDraws(8));
  EXPECT_NE(firstDraws(0), firstDraws(UINT64_MAX));
}

TEST(SharedRandom, IntegerDrawsStayInBoundsAndCoverSmallRanges) {
  struct Case {
    int lo;
    int hi;
  };
  const Case cases[] = {{0, 1},
                        {0, 2},
                        {0, 10},
                        {-5, 5},
                        {-100, -90},
                        {7, 8},
                        {INT_MIN, INT_MIN + 3},
                        {INT_MAX - 3, INT_MAX},
                        {INT_MIN, INT_MAX},
                        {-1, 0}};
  SharedRandom::Seed(2024);
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
      const int value = SharedRandom::Range(c.lo, c.hi);
      ASSERT_GE(value, c.lo) << c.lo << ".." << c.hi;
      ASSERT_LT(value, c.hi) << c.lo << ".." << c.hi;
      seen.insert(value);
    }
    const int64_t span = int64_t{c.hi} - c.lo;
    if (span <= 10) {
      EXPECT_EQ(static_cast<int64_t>(seen.size()), span) << c.lo << ".." << c.hi;
    }
  }
}

TEST(SharedRandom, IntegerDrawsAreUnbiased) {
  // Even buckets: 200000 draws over 10 values stay within 3% of 20000 each.
  SharedRandom::Seed(99);
  int buckets[10] = {};
  for (int i = 0; i < 200000; ++i) ++buckets[SharedRandom::Range(0, 10)];
  for (int count : buckets) EXPECT_NEAR(count, 20000, 600);

  // A span of 3 * 2^30 shows modulo bias plainly: reducing a 32-bit draw with % would put half
  // of all draws in the lowest third instead of a third.
  SharedRandom::Seed(5);
  const int lo = -(3 << 29);
  const int hi = 3 << 29;
  int lowestThird = 0;
  const int draws = 60000;
  for (int i = 0; i < draws; ++i) {
    if (int64_t{SharedRandom::Range(lo, hi)} - lo < (int64_t{1} << 30)) ++lowestThird;
  }
  EXPECT_NEAR(lowestThird, draws / 3, draws / 100);
}

TEST(SharedRandom, EqualOrReversedBoundsGiveLoWithoutDrawing) {
  SharedRandom::Seed(3);
  const int expectedNext = SharedRandom::Range(0, 1 << 30);
  SharedRandom::Seed(3);
  EXPECT_EQ(SharedRandom::Range(5, 5), 5);
  EXPECT_EQ(SharedRandom::Range(5, 4), 5);
  EXPECT_EQ(SharedRandom::Range(INT_MAX, INT_MIN), INT_MAX);
  EXPECT_EQ(SharedRandom::Range(1.5f, 1.5f), 1.5f);
  EXPECT_EQ(SharedRandom::Range(0, 1 << 30), expectedNext);
}

TEST(SharedRandom, FloatDrawsIncludeBothEnds) {
  struct Case {
    float lo;
    float hi;
  };
  SharedRandom::Seed(11);
  for (const Case& c :
       {Case{0.0f, 1.0f}, Case{-2.5f, 7.25f}, Case{-1e30f, 1e30f}, Case{-FLT_MAX, FLT_MAX}, Case{3.0f, -3.0f}}) {
    const float low = std::min(c.lo, c.hi);
    const float high = std::max(c.lo, c.hi);
    float smallest = high;
    float largest = low;
    for (int i = 0; i < 20000; ++i) {
      const float value = SharedRandom::Range(c.lo, c.hi);
      ASSERT_GE(value, low) << c.lo << ".." << c.hi;
      ASSERT_LE(value, high) << c.lo << ".." << c.hi;
      smallest = std::min(smallest, value);
      largest = std::max(largest, value);
    }
    // Spread over the whole range, not stuck in part of it.
    EXPECT_LT(smallest, low + (high / 100 - low / 100)) << c.lo << ".." << c.hi;
    EXPECT_GT(largest, high - (high / 100 - low / 100)) << c.lo << ".." << c.hi;
  }

  // An end comes up once in 2^24 + 1 draws, too rarely to wait for; these seeds were searched
  // out so that each end appears within the first 64 draws of [0, 1].
  const auto firstDraws = [](uint64_t seed) {
    SharedRandom::Seed(seed);
    std::vector<float> draws;
    for (int i = 0; i < 64; ++i) draws.push_back(SharedRandom::Range(0.0f, 1.0f));
    return draws;
  };
  const std::vector<float> withZero = firstDraws(20373);
  EXPECT_EQ(withZero[40], 0.0f);
  const std::vector<float> withOne = firstDraws(377309);
  EXPECT_EQ(withOne[46], 1.0f);
}

}  // namespace
}  // namespace sv
