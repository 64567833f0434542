// What sound costs: making every effect and music loop at start-up, and a minute of headless
// mixing on the recording output. Figures only.
#include <benchmark/benchmark.h>

#include "platform/audio/Audio.h"
#include "platform/audio/Synth.h"
#include "scenes/GameSounds.h"

namespace {

using namespace sv;

void BM_SynthesiseEverySound(benchmark::State& state) {
  for (auto _ : state) {
    size_t samples = 0;
    for (const SoundRecipe& recipe : GameSoundRecipes()) samples += Synthesize(recipe).samples.size();
    for (const MusicRecipe& recipe : GameMusicRecipes()) samples += SynthesizeMusic(recipe).samples.size();
    benchmark::DoNotOptimize(samples);
  }
}
BENCHMARK(BM_SynthesiseEverySound)->Unit(benchmark::kMillisecond);

// The town's music and a click every half second, mixed for a minute of game time.
void BM_RecordingMixMinute(benchmark::State& state) {
  for (auto _ : state) {
    World world;
    Audio& audio = world.service<Audio>();
    audio.useSounds(GameSoundBank());
    audio.playMusic("music_town");
    for (int frame = 0; frame < 3600; ++frame) {
      if (frame % 30 == 0) audio.play("tap");
      world.advance(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(audio.recording()->peak());
  }
}
BENCHMARK(BM_RecordingMixMinute)->Unit(benchmark::kMillisecond);

}  // namespace
