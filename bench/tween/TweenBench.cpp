/*
 * Measures what one simulated 60 Hz frame costs with 5000 live tweens, in three shapes: plain
 * float setters, eased moves on transforms, and looping sequences. Each benchmark builds its own
 * World, fills that world's TweenSystem, then times nothing but Update calls. Endless loops keep
 * the load the same however many iterations the library picks.
 */
#include "bench/AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/TweenSystem.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Engine;

namespace {
constexpr int Count = 5000;

void ReportPerTween(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * Count);
    // The rate flag divides by elapsed seconds and the invert flag flips the result, leaving time
    // per tween: a 100 µs frame over 5000 tweens shows as 20 ns.
    state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(Count) * state.iterations(),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Float tweens through a setter, looping for ever so all stay running.
void BM_FloatTweenStep(benchmark::State& state) {
    World world;
    auto& tweens = world.GetSystem<TweenSystem>();
    // The lambdas below hold references to these elements, so the vector must not be resized while
    // the tweens run.
    std::vector<float> values(Count);
    for (float& v : values)
        tweens.To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    tweens.Update(1.0f / 60, 1.0f / 60);  // the first step reads every start value
    AllocationsPerIteration allocations;
    for (auto _ : state) {
        tweens.Update(1.0f / 60, 1.0f / 60);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["allocs_per_frame"] = allocations.Per(static_cast<long>(state.iterations()));
    ReportPerTween(state);
}
BENCHMARK(BM_FloatTweenStep)->Unit(benchmark::kMicrosecond);

// Transform moves bound to their objects (liveness checked every step).
void BM_TransformTweenStep(benchmark::State& state) {
    World world;
    auto& tweens = world.GetSystem<TweenSystem>();
    for (int i = 0; i < Count; ++i) {
        Transform& t = world.CreateObject("Block")->transform();
        TransformTween::LocalMove(t, {1, 2, 3}, 1.0f).SetEase("OutBack").SetLoops(-1, LoopType::Yoyo);
    }
    // No warm-up step here, so the first timed iteration also carries the first Update.
    for (auto _ : state) tweens.Update(1.0f / 60, 1.0f / 60);
    ReportPerTween(state);
}
BENCHMARK(BM_TransformTweenStep)->Unit(benchmark::kMicrosecond);

// Two-step sequences, the shape of a block's jump.
void BM_SequenceStep(benchmark::State& state) {
    World world;
    auto& tweens = world.GetSystem<TweenSystem>();
    for (int i = 0; i < Count; ++i) {
        Transform& t = world.CreateObject("Block")->transform();
        Sequence s = tweens.CreateSequence();
        s.Append(TransformTween::LocalJump(t, {0, 1, 0}, 1, 1, 0.5f));
        // Inserted at time 0, so it runs alongside the jump; Duration is read after the Append so
        // that the turn spans it.
        s.Insert(0, TransformTween::LocalRotate(t, Vec3(0), s.Duration()));
        s.SetLoops(-1);
    }
    for (auto _ : state) tweens.Update(1.0f / 60, 1.0f / 60);
    ReportPerTween(state);
}
BENCHMARK(BM_SequenceStep)->Unit(benchmark::kMicrosecond);
}  // namespace
BENCHMARK_MAIN();
