// The cost of a frame on a generated course as racers and blocks grow: every racer a bot, so
// their block and bridge choices run. A fixed window of frames after the start, once the
// first hops and pop-ins are over; set-up (building the course, the mesh) is reported apart.
#include "bench/race/FrameSplit.h"
#include "bench/race/PhaseClock.h"
#include "bench/race/RaceSession.h"
#include "bench/stress/StressCourse.h"
#include "game/blocks/Block.h"
#include "game/blocks/Inventory.h"
#include "game/bots/Bot.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr long kMaxStartFrames = 600;
constexpr long kWarmFrames = 240;
constexpr long kTimedFrames = 300;

using Clock = std::chrono::steady_clock;
double SecondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// One race on a fresh course; the error that stopped it, or null.
const char* TimeOneRace(benchmark::State& state, StressSize size) {
    const auto setupStart = Clock::now();
    StressCourse course(size);
    if (course.Assets().empty()) return "could not write the course";
    RaceOptions options;
    options.assets = course.Assets();
    options.pilot = false;
    RaceSession race(options);
    if (!race.StartRace(kMaxStartFrames)) return "the race did not start";
    const double setup = SecondsSince(setupStart);

    const auto bots = race.world().FindAll<Vorn::Bot>();
    if (static_cast<int>(bots.size()) != size.racers ||
        static_cast<int>(race.world().FindAll<Vorn::Block>().size()) < size.blocks)
        return "the course does not hold the racers and blocks asked for";

    for (long i = 0; i < kWarmFrames; ++i) race.world().Step(RaceSession::kFrameSeconds);
    PhaseTotals totals;
    long frames = 0;
    const auto start = Clock::now();
    PhaseTotals::Current() = &totals;
    for (; frames < kTimedFrames && !race.RaceOver(); ++frames) race.world().Step(RaceSession::kFrameSeconds);
    PhaseTotals::Current() = nullptr;
    const double seconds = SecondsSince(start);
    if (frames == 0) return "the race was over before the timed frames";
    state.SetIterationTime(seconds);

    int collected = 0;
    for (Vorn::Bot* bot : bots)
        if (Vorn::Inventory* stack = bot->Inventory()) collected += stack->TotalCollectedBlocksCount();
    ReportFrameSplit(state, totals, static_cast<double>(frames), seconds);
    state.counters["frame_ms"] = seconds * 1e3 / static_cast<double>(frames);
    state.counters["setup_s"] = setup;
    state.counters["collected"] = collected;  // by all bots by the end: the bots did play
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
BENCHMARK(BM_Stress)->Apply(Sizes)->ArgNames({"racers", "blocks"})->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
