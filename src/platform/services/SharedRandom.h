// The game's shared pseudo-random generator: one sequence per Runtime that every game draw
// takes from, so a seed (the --seed option, or a test) replays a whole session. The static
// calls draw from the current runtime's sequence.
//
// The generator and the bounded draws are our own code rather than <random>'s distributions,
// whose results differ between standard libraries: the same seed gives the same numbers in the
// native and the web build. The generator is PCG32 (XSH-RR, 64-bit state) on stream 54, so
// Seed(s) reproduces the reference implementation's pcg32_srandom(s, 54) outputs.
#pragma once

#include <cstdint>

namespace sv {

// One sequence. Until it is seeded it seeds itself from time and entropy at its first draw.
class RandomSequence {
 public:
  void seed(uint64_t seed);
  int range(int lo, int hi);
  float range(float lo, float hi);

 private:
  uint32_t next();
  uint32_t below(uint32_t span);

  uint64_t m_state = 0;
  uint64_t m_increment = 0;
  bool m_seeded = false;
};

class SharedRandom {
 public:
  // Restarts the sequence. Until the first call the generator starts from a time and entropy
  // seed, different on every run.
  static void Seed(uint64_t seed);

  // Uniform over lo .. hi - 1, unbiased (rejection). Equal or reversed bounds return lo and
  // take no draw.
  static int Range(int lo, int hi);

  // Uniform over [lo, hi], both ends included: one of 2^24 + 1 evenly spaced points, so lo and
  // hi themselves come up. Reversed bounds give a value between them; equal bounds return lo
  // and take no draw.
  static float Range(float lo, float hi);
};

}  // namespace sv
