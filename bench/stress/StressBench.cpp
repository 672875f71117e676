// The cost of a frame on a generated course as racers and blocks grow: every racer a bot, so
// their block and bridge choices run. A fixed window of frames after the start, once the
// first hops and pop-ins are over. Building the level is timed apart, per block count.
#include "bench/race/FrameSplit.h"
#include "bench/race/PhaseClock.h"
#include "bench/race/RaceSession.h"
#include "bench/stress/StressCourse.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TriangleSoup.h"
#include "game/blocks/Block.h"
#include "game/blocks/Inventory.h"
#include "game/bots/Bot.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <vector>

namespace {

constexpr long kMaxStartFrames = 600;
constexpr long kWarmFrames = 240;
constexpr long kTimedFrames = 300;

using Clock = std::chrono::steady_clock;
double SecondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// CPU time of this process: steadier than wall time on a loaded machine.
double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A function of its own so that callgrind can count just these frames
// (--collect-atstart=no --toggle-collect='*TimedFrames*').
[[gnu::noinline]] long TimedFrames(RaceSession& race) {
    long frames = 0;
    for (; frames < kTimedFrames && !race.RaceOver(); ++frames) race.world().Step(RaceSession::kFrameSeconds);
    return frames;
}

// The world made as the app makes it, then started: the level file read, the level copied in,
// its blocks made and popped in, the nav mesh built. Writing the course files is not in it.
struct BuiltRace {
    StressCourse course;
    std::unique_ptr<RaceSession> race;
    double seconds = 0, cpuSeconds = 0;
    const char* error = nullptr;

    explicit BuiltRace(StressSize size) : course(size) {
        if (course.Assets().empty()) {
            error = "could not write the course";
            return;
        }
        RaceOptions options;
        options.assets = course.Assets();
        options.pilot = false;
        const auto start = Clock::now();
        const double cpuStart = ProcessSeconds();
        race = std::make_unique<RaceSession>(options);
        if (!race->StartRace(kMaxStartFrames)) error = "the race did not start";
        seconds = SecondsSince(start);
        cpuSeconds = ProcessSeconds() - cpuStart;
        if (error) return;
        if (static_cast<int>(race->world().FindAll<Vorn::Bot>().size()) != size.racers ||
            static_cast<int>(race->world().FindAll<Vorn::Block>().size()) < size.blocks)
            error = "the course does not hold the racers and blocks asked for";
    }
};

// CPU seconds of the nav mesh build inside a level build: the same walkable colliders built
// again into a mesh of its own (the race's mesh and crowd are left alone).
double NavBuildSeconds(Engine::World& world) {
    Engine::TriangleSoup soup;
    for (Engine::Collider* c : world.FindAll<Engine::Collider>())
        if (c->walkable && !c->isTrigger) c->AppendTriangles(soup);
    Engine::NavMesh mesh;
    const double start = ProcessSeconds();
    mesh.Build(soup, world.GetSystem<Engine::NavSystem>().settings);
    return ProcessSeconds() - start;
}

// How many other racers each racer has within the crowd's avoidance range (12 agent radii):
// DetourCrowd steers every agent around up to six of them, so the nav phase per racer grows
// with this, not with the racer count as such.
double MeanNeighbours(const std::vector<Vorn::Bot*>& bots) {
    constexpr float kRange = 12 * 0.4f;  // prefabs/Bot: NavMeshAgent radius 0.4 m
    long pairs = 0;
    for (Vorn::Bot* a : bots)
        for (Vorn::Bot* b : bots)
            if (a != b && glm::distance(a->transform().position(), b->transform().position()) < kRange) ++pairs;
    return bots.empty() ? 0 : static_cast<double>(pairs) / static_cast<double>(bots.size());
}

// One race on a fresh course; the error that stopped it, or null.
const char* TimeOneRace(benchmark::State& state, StressSize size) {
    BuiltRace built(size);
    if (built.error) return built.error;
    RaceSession& race = *built.race;
    const auto bots = race.world().FindAll<Vorn::Bot>();

    for (long i = 0; i < kWarmFrames; ++i) race.world().Step(RaceSession::kFrameSeconds);
    PhaseTotals totals;
    const auto start = Clock::now();
    PhaseTotals::Current() = &totals;
    const long frames = TimedFrames(race);
    PhaseTotals::Current() = nullptr;
    const double seconds = SecondsSince(start);
    if (frames == 0) return "the race was over before the timed frames";
    state.SetIterationTime(seconds);

    int collected = 0;
    for (Vorn::Bot* bot : bots)
        if (Vorn::Inventory* stack = bot->Inventory()) collected += stack->TotalCollectedBlocksCount();
    ReportFrameSplit(state, totals, static_cast<double>(frames), seconds);
    state.counters["frame_ms"] = seconds * 1e3 / static_cast<double>(frames);
    state.counters["setup_s"] = built.seconds;
    state.counters["collected"] = collected;  // by all bots by the end: the bots did play
    state.counters["neighbours"] = MeanNeighbours(bots);
    return nullptr;
}

void BM_Stress(benchmark::State& state) {
    const StressSize size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    for (auto _ : state) {
        if (const char* error = TimeOneRace(state, size)) {
            state.SkipWithError(error);
            break;
        }
    }
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int racers : {4, 16, 64})
        for (int blocks : {300, 3000, 30000}) b->Args({racers, blocks});
}
BENCHMARK(BM_Stress)
    ->Apply(Sizes)
    ->ArgNames({"racers", "blocks"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// Building the level, from an empty world to the start of the race, and the nav mesh's part
// of it: the rest is linear in the blocks when `rest_us_per_block` stays flat across sizes.
void BM_StressBuild(benchmark::State& state) {
    const StressSize size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    for (auto _ : state) {
        BuiltRace built(size);
        if (built.error) {
            state.SkipWithError(built.error);
            break;
        }
        const double nav = NavBuildSeconds(built.race->world());
        state.SetIterationTime(built.seconds);
        state.counters["build_s"] = built.seconds;
        state.counters["cpu_s"] = built.cpuSeconds;
        state.counters["nav_cpu_s"] = nav;  // Recast's part of cpu_s
        state.counters["rest_us_per_block"] = (built.cpuSeconds - nav) * 1e6 / size.blocks;
    }
}

void BuildSizes(benchmark::internal::Benchmark* b) {
    for (int racers : {4, 64})
        for (int blocks : {300, 3000, 10000, 30000}) b->Args({racers, blocks});
}
BENCHMARK(BM_StressBuild)
    ->Apply(BuildSizes)
    ->ArgNames({"racers", "blocks"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
