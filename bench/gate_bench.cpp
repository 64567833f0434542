// A child tapping at random at the parents' gate: 100,000 sequences of 300 taps over the start
// menu, the gate and the corner, on one device (session/GateTapper.h says what a sequence is and
// what persists). It prints the answers judged, the locks, the passes and the erases, and asserts
// nothing:
//   build/native/sumville_bench --benchmark_filter=GateRandomTaps
#include <benchmark/benchmark.h>

#include <cstdio>

#include "session/GateTapper.h"

namespace {

void BM_GateRandomTaps(benchmark::State& state) {
  const long long sequences = state.range(0);
  for (auto _ : state) {
    sv::GateTapper tapper(20270115);
    for (long long i = 0; i < sequences; ++i) tapper.runSequence(300);
    std::printf("%s", tapper.report().c_str());
    const sv::GateTapperFigures& f = tapper.figures();
    state.counters["passes"] = static_cast<double>(f.passes);
    state.counters["erases"] = static_cast<double>(f.erases);
    state.counters["answers"] = static_cast<double>(f.triesJudged);
    state.counters["locks"] = static_cast<double>(f.locks);
  }
}
BENCHMARK(BM_GateRandomTaps)->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
