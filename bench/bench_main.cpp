// Benchmarks of the headless core and the question generators. They print figures and assert
// nothing: run build/native/sumville_bench by hand.
#include <benchmark/benchmark.h>

#include "maths/BookQuestionGenerator.h"
#include "platform/core/World.h"
#include "platform/services/SharedRandom.h"

namespace {

using namespace sv;

// Three typical small behaviours: one moves its node, one counts down, one does nothing.
class Drifter : public Component {
 protected:
  void onFrame() override { node().setLocalPosition(node().localPosition() + Vec3(world().deltaTime(), 0, 0)); }
};
class Countdown : public Component {
 public:
  float left = 1e9f;

 protected:
  void onFrame() override { left -= world().deltaTime(); }
  void onPhysicsStep() override { left -= 0.0f; }
};
class Idle : public Component {};

void BM_CoreFrame(benchmark::State& state) {
  World world;
  const int objects = static_cast<int>(state.range(0));
  for (int i = 0; i < objects; ++i) {
    SceneObject& object = world.create("Object");
    object.add<Drifter>();
    object.add<Countdown>();
    object.add<Idle>();
  }
  world.advance(1.0f / 60.0f);
  for (auto _ : state) world.advance(1.0f / 60.0f);
  state.counters["objects"] = objects;
  state.counters["components"] = objects * 3;
}
BENCHMARK(BM_CoreFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_BookQuestionSet(benchmark::State& state) {
  SharedRandom::Seed(1);
  std::vector<int32_t> answers;
  std::vector<std::string> questions;
  for (auto _ : state) {
    ResetBookQuestions(answers, questions);
    benchmark::DoNotOptimize(questions.data());
  }
}
BENCHMARK(BM_BookQuestionSet);

void BM_CloneAndRemovePanel(benchmark::State& state) {
  World world;
  Template panel([](World& w) -> SceneObject& {
    SceneObject& root = w.create("Panel");
    for (int i = 0; i < 40; ++i) w.create("Part", &root.node()).add<Idle>();
    return root;
  });
  for (auto _ : state) {
    world.clone(panel).remove();
    world.advance(1.0f / 60.0f);
  }
}
BENCHMARK(BM_CloneAndRemovePanel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
