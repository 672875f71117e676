// A whole headless race of the first shipped level, as fast as it simulates, with the cost of
// a frame split by phase, beside the raw library floor of the same world in the same run.
#include "bench/race/PhaseClock.h"
#include "bench/race/RaceSession.h"
#include "bench/race/RawFloor.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr long kMaxStartFrames = 600;
constexpr long kMaxRaceFrames = 60 * 60 * 5;
constexpr long kFloorEvery = 30;  // frames between two samples of the raw floor

void BM_Race(benchmark::State& state) {
    double frames = 0, seconds = 0, floorStep = 0, floorUpdate = 0, floorSamples = 0;
    PhaseTotals totals;
    bool ok = true;
    for (auto _ : state) {
        RaceSession race;
        ok = ok && race.StartRace(kMaxStartFrames);
        long n = 0;
        std::chrono::steady_clock::duration raceTime{};
        while (ok && !race.RaceOver() && n < kMaxRaceFrames) {
            PhaseTotals::Current() = &totals;
            const auto start = std::chrono::steady_clock::now();
            race.world().Step(RaceSession::kFrameSeconds);
            raceTime += std::chrono::steady_clock::now() - start;
            PhaseTotals::Current() = nullptr;
            if (++n % kFloorEvery == 0) {
                RawFloorSample s = RawFloor::Measure(race.world(), RaceSession::kFrameSeconds);
                floorStep += s.stepSeconds;
                floorUpdate += s.updateSeconds;
                ++floorSamples;
            }
        }
        frames += static_cast<double>(n);
        const double raceSeconds = std::chrono::duration<double>(raceTime).count();
        seconds += raceSeconds;
        state.SetIterationTime(raceSeconds);  // the race's frames only, not set-up or the floor
    }
    if (!ok || frames == 0) {
        state.SkipWithError("the race did not start");
        return;
    }
    const double us = 1e6 / frames;
    const double physics = totals.seconds[0] * us, nav = totals.seconds[1] * us, tweens = totals.seconds[2] * us,
                 services = totals.seconds[3] * us, frame = seconds * us;
    const double stepsPerFrame = static_cast<double>(totals.physicsSteps) / frames;
    const double rawStep = floorSamples ? floorStep / floorSamples * 1e6 : 0;
    const double rawUpdate = floorSamples ? floorUpdate / floorSamples * 1e6 : 0;
    const double floor = rawStep * stepsPerFrame + rawUpdate;
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
    state.counters["frames_per_s"] = frames / seconds;
    state.counters["frame_us"] = frame;
    state.counters["physics_us"] = physics;
    state.counters["nav_us"] = nav;
    state.counters["tweens_us"] = tweens;
    state.counters["services_us"] = services;  // ui, render feed, input, audio, haptics
    state.counters["game_us"] = frame - physics - nav - tweens - services;
    state.counters["raw_step_us"] = rawStep;
    state.counters["raw_crowd_us"] = rawUpdate;
    state.counters["floor_us"] = floor;
    state.counters["x_floor"] = floor > 0 ? frame / floor : 0;
}
BENCHMARK(BM_Race)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
