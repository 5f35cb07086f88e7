// What making each of the farm's clips costs, so it shows which ones are
// heavy enough to stall a frame if they were made on the spot. Run:
//   build/default/bench/bench_sound_synthesis
#include <benchmark/benchmark.h>

#include <memory>

#include "content/sounds/FarmSounds.h"
#include "engine/audio/AudioClip.h"

namespace {

using MakeClip = std::shared_ptr<const engine::AudioClip> (*)();

// Each benchmark below passes its own clip maker in as a captured argument, so this one body times
// them all under equal conditions. A maker must take no arguments and return a shared, read-only
// clip.
void Synthesise(benchmark::State& state, MakeClip make) {
    std::size_t samples = 0;
    for (auto _ : state) {
        const auto clip = make();
        samples = clip->GetSampleCount();
        // Keeps the compiler from dropping the clip as unused. Letting go of this reference at the
        // end of the pass falls inside the timing too.
        benchmark::DoNotOptimize(clip.get());
    }
    // A plain counter holding the last pass's figure, neither summed over passes nor turned into a
    // rate, so cost can be set against clip length.
    state.counters["samples"] = static_cast<double>(samples);
}

namespace sounds = content::sounds;
// The second argument names the case, here Synthesise/GameMusic.
BENCHMARK_CAPTURE(Synthesise, GameMusic, sounds::GameMusic)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Synthesise, FarmSounds, sounds::FarmSounds)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Synthesise, GameOver, sounds::GameOver)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Synthesise, LifeLost, sounds::LifeLost)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Synthesise, Bark, sounds::Bark)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Synthesise, StarTwinkle, sounds::StarTwinkle)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Synthesise, Bubble, sounds::Bubble)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Synthesise, Message, sounds::Message)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Synthesise, Drink, sounds::Drink)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Synthesise, Win, sounds::Win)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Synthesise, Electric, sounds::Electric)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Synthesise, ButtonClick, sounds::ButtonClick)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
