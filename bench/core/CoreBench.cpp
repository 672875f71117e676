/*
 * Times two jobs of the World: stepping a frame over many components, and cloning then destroying
 * a hierarchy. Set-up stays outside the timed loops. The frame benchmark also reports heap
 * allocations, counted by the operator new that AllocationCounter.h replaces for the whole
 * program.
 */
#include "bench/AllocationCounter.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

using namespace Engine;

namespace {
struct Ticker : Component {
    int ticks = 0;
    void OnFrame() override { ++ticks; }
};

struct Payload : Component {
    Ref<GameObject> link;
    float value = 1;
};

// Every-frame dispatch over 10,000 components; reported per component.
void BM_FrameDispatch(benchmark::State& state) {
    World world;
    const int count = 10000;
    for (int i = 0; i < count; ++i) world.CreateObject("T")->AddComponent<Ticker>();
    // One untimed step, so that first-frame work stays out of both the timing and the allocation
    // count.
    world.Step(1.0f / 60);
    AllocationsPerIteration allocations;
    for (auto _ : state) world.Step(1.0f / 60);
    state.counters["allocs_per_frame"] = allocations.Per(static_cast<long>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameDispatch)->Unit(benchmark::kMicrosecond);

// Cloning a template of 200 objects with a component and a ref each.
void BM_Clone200(benchmark::State& state) {
    World world;
    GameObject* root = world.CreateObject("Root");
    root->SetActive(false);
    GameObject* last = root;
    for (int i = 1; i < 200; ++i) {
        // Nodes 10, 20 and so on hang from the root, the others from the node before, giving
        // chains at most ten deep.
        GameObject* o = world.CreateObject("Node", &(i % 10 == 0 ? root : last)->transform());
        o->AddComponent<Payload>()->link = last;
        last = o;
    }
    for (auto _ : state) {
        GameObject* copy = world.Instantiate(*root);
        world.DestroyImmediate(copy);
    }
}
BENCHMARK(BM_Clone200)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
