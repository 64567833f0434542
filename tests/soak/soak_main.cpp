// The soak runner: plays the whole game headless with the seeded Monkey and checks the
// Referee's rules after every frame.
//
//   sumville_soak [--seeds A-B | --seeds A,B,...] [--frames N] [--sqlite DIR] [--require-coverage]
//
// A failure prints the seed and the frame and how to replay it: `--seeds S --frames F` plays
// the same session up to that frame. Exit status 0 when every seed held, 1 otherwise.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "soak/SoakRun.h"
#include "town/MissionKinds.h"

// Turns the arguments into a list of seeds and one frame count, then plays the seeds one after
// another through RunSoak. Each result's tally is added to a total, which the closing line and the
// coverage check read. A seed that breaks a rule is counted and the loop goes on to the next. A
// crash leaves this path: the handlers, which must be set before the first run, report through
// WriteWhere, which learns the session under way from CurrentSeed and CurrentFrame.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace {

using namespace sv::soak;

// Async-signal-safe: formats with nothing but a local buffer and write(2).
void WriteWhere(const char* what) {
  char line[160];
  // A 64-bit value has at most 20 digits, so the cap of 23 below never cuts a number short.
  char digits[24];
  size_t n = 0;
  // Text that doesn't fit is dropped, so n stays below the size of the line however long the
  // message is.
  auto add = [&](const char* text) {
    while (*text && n + 1 < sizeof line) line[n++] = *text++;
  };
  // Digits come out lowest first and are copied back in reverse: 407 is held as 7, 0, 4. The do
  // loop runs once even for zero, which prints as 0.
  auto number = [&](unsigned long long value) {
    int d = 0;
    do {
      digits[d++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value && d < 23);
    while (d > 0 && n + 1 < sizeof line) line[n++] = digits[--d];
  };
  add("\nsoak: ");
  add(what);
  add(" at seed ");
  number(CurrentSeed());
  add(", frame ");
  number(static_cast<unsigned long long>(CurrentFrame()));
  add(" (replay: sumville_soak --seeds ");
  number(CurrentSeed());
  add(" --frames ");
  number(static_cast<unsigned long long>(CurrentFrame()));
  add(")\n");
  ssize_t ignored = ::write(2, line, n);
  (void)ignored;
}

void OnSanitizerDeath() { WriteWhere("a sanitizer stopped the game"); }

// After the report the default action is restored and the signal raised again, so the process
// still dies by it and the parent sees a crash, not a normal exit.
void OnFatalSignal(int signal) {
  WriteWhere(signal == SIGSEGV   ? "the game crashed (SIGSEGV)"
             : signal == SIGABRT ? "the game aborted"
                                 : "fatal signal");
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

bool ParseNumber(const std::string& text, unsigned long long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  // strtoull sets errno on overflow but never clears it, so an older error would otherwise reject
  // a good number.
  errno = 0;
  value = std::strtoull(text.c_str(), &end, 10);
  // The whole text must be used up: "12x" stops at the x and fails.
  return errno == 0 && *end == '\0';
}

// "1-50" or "3,7,9".
bool ParseSeeds(const std::string& text, std::vector<uint64_t>& seeds) {
  size_t start = 0;
  // The bound includes the end of the text, so a trailing comma yields one more, empty part: "3,"
  // is refused, not read as 3.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    const std::string part = text.substr(start, comma - start);
    const size_t dash = part.find('-');
    unsigned long long first = 0, last = 0;
    if (dash == std::string::npos) {
      if (!ParseNumber(part, first)) return false;
      last = first;
    } else if (!ParseNumber(part.substr(0, dash), first) || !ParseNumber(part.substr(dash + 1), last) || last < first ||
               last - first > 1000000) {
      return false;
    }
    // Seeds keep the order given and repeats stay: "1-3,3" plays 1, 2, 3, 3.
    for (unsigned long long seed = first; seed <= last; ++seed) seeds.push_back(seed);
    start = comma + 1;
  }
  return !seeds.empty();
}

int Usage(const char* problem) {
  std::fprintf(stderr,
               "sumville_soak: %s\nusage: sumville_soak [--seeds A-B|A,B,...] [--frames N] [--sqlite DIR] "
               "[--require-coverage]\n",
               problem);
  return 2;
}

// A soak that never opened a panel proves nothing about it: the run must have reached each.
std::string MissingCoverage(const Tally& t) {
  std::string missing;
  auto need = [&](long long count, const std::string& what) {
    if (count == 0) missing += std::string(missing.empty() ? "" : ", ") + what;
  };
  need(t.townVisits, "the town");
  for (const sv::MissionKindInfo& kind : sv::MissionKinds()) {
    const auto opened = t.challengesOpened.find(kind.dumpName);
    need(opened == t.challengesOpened.end() ? 0 : opened->second, std::string("a challenge of kind ") + kind.dumpName);
  }
  need(t.wins + t.losses, "a closed result panel");
  need(t.homeCharges, "a challenge left by Home");
  need(t.buildMenus, "the build menu");
  need(t.purchases, "a purchase");
  need(t.selectionPanels, "the selection panel");
  need(t.giftPanels, "the gift panel");
  need(t.adsShown, "an advertisement");
  return missing;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<uint64_t> seeds;
  long long frames = 200000;
  std::string sqlite;
  bool requireCoverage = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    unsigned long long number = 0;
    if (arg == "--seeds" && hasValue) {
      // A repeated --seeds adds to the list.
      if (!ParseSeeds(argv[++i], seeds)) return Usage("--seeds needs A-B or A,B,... (whole numbers)");
    } else if (arg == "--frames" && hasValue) {
      if (!ParseNumber(argv[++i], number) || number == 0) return Usage("--frames needs a whole number above 0");
      frames = static_cast<long long>(number);
    } else if (arg == "--sqlite" && hasValue) {
      sqlite = argv[++i];
    } else if (arg == "--require-coverage") {
      requireCoverage = true;
    } else {
      return Usage(("unknown or incomplete option " + arg).c_str());
    }
  }
  if (seeds.empty()) seeds = {1};

  // The symbol is weak: without a sanitizer runtime its address is null and calling it would
  // crash.
  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(OnSanitizerDeath);
  ::signal(SIGSEGV, OnFatalSignal);
  ::signal(SIGABRT, OnFatalSignal);
  // The Rate button would start the desktop's link opener over and over.
  ::setenv("PATH", "", 1);

  Tally total;
  int failures = 0;
  double seconds = 0.0;
  for (uint64_t seed : seeds) {
    std::printf("soak: seed %llu, %lld frames, from %s\n", static_cast<unsigned long long>(seed), frames,
                StartingProgress(seed).c_str());
    // Buffered output is lost when a signal kills the process, so the seed's line must go out
    // before play starts.
    std::fflush(stdout);
    SoakOptions options;
    options.seed = seed;
    options.frames = frames;
    options.sqliteFolder = sqlite;
    const SoakResult result = RunSoak(options);
    // Added before the check of ok, so failed seeds count in the totals too.
    total += result.tally;
    seconds += result.seconds;
    std::printf("  %s\n  gestures: %s\n  %.1f s, %.1f us a frame\n", result.tally.text().c_str(),
                result.gestures.c_str(), result.seconds,
                result.tally.frames ? result.seconds * 1e6 / static_cast<double>(result.tally.frames) : 0.0);
    if (!result.ok) {
      ++failures;
      std::printf(
          "SOAK FAILURE at seed %llu, frame %lld, while %s:\n  %s\n  replay: sumville_soak --seeds %llu "
          "--frames %lld\n",
          static_cast<unsigned long long>(seed), result.frame, result.doing.c_str(), result.problem.c_str(),
          static_cast<unsigned long long>(seed), result.frame);
    }
    std::fflush(stdout);
  }
  // Hours assume 60 frames a second: 200000 frames print as 0.9 hours.
  std::printf("soak: %zu seeds, %lld frames (%.1f hours of play) in %.1f s, %d failed\n  all seeds: %s\n", seeds.size(),
              total.frames, static_cast<double>(total.frames) / 60.0 / 3600.0, seconds, failures, total.text().c_str());
  // Coverage is judged over all seeds together, so one seed may miss a panel that another opened.
  // After a failure it's skipped, as the status is already 1.
  if (requireCoverage && failures == 0) {
    const std::string missing = MissingCoverage(total);
    if (!missing.empty()) {
      std::printf("SOAK FAILURE: the run never reached %s\n", missing.c_str());
      return 1;
    }
  }
  return failures == 0 ? 0 : 1;
}
