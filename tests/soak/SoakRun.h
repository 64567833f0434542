// One soak run: the whole game (RegisterGameScenes, from the start menu) played by the Monkey
// for a number of frames, with the Referee's rules checked after every frame.
#pragma once

#include <cstdint>
#include <string>

#include "soak/Referee.h"

namespace sv::soak {

struct SoakOptions {
  uint64_t seed = 1;
  long long frames = 200000;
  // Keep the progress in a real SQLite file in this folder (created, emptied first) instead of
  // in memory. Slower: every write is a committed transaction.
  std::string sqliteFolder;
};

struct SoakResult {
  bool ok = true;
  long long frame = 0;  // the frame after which a rule broke (1-based)
  std::string problem;
  std::string doing;      // the monkey's gesture at that moment
  std::string startedAs;  // the saved progress the run started from
  std::string gestures;
  Tally tally;
  double seconds = 0.0;
};

// How a seed's run starts: a fresh installation, a returning player, or one with money enough
// for every build (so that purchases happen).
std::string StartingProgress(uint64_t seed);

SoakResult RunSoak(const SoakOptions& options);

// The seed and frame being played, for a crash report (a sanitizer's or a signal's).
uint64_t CurrentSeed();
long long CurrentFrame();

}  // namespace sv::soak
