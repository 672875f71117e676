// A whole headless race of each shipped level, as fast as it simulates, with the cost of a
// frame split by phase, beside the raw library floor of the same world in the same run.
#include "bench/race/FrameSplit.h"
#include "bench/race/PhaseClock.h"
#include "bench/race/RaceSession.h"
#include "bench/race/RawFloor.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr long kMaxStartFrames = 600;
// A cap of 18,000 frames, so that a race without an outcome still ends.
constexpr long kMaxRaceFrames = 60 * 60 * 5;
constexpr long kFloorEvery = 30;  // frames between two samples of the raw floor

void BM_Race(benchmark::State& state, int savedLevel) {
    double frames = 0, seconds = 0, floorStep = 0, floorUpdate = 0, floorSamples = 0;
    PhaseTotals totals;
    bool ok = true;
    RaceOptions options;
    options.savedLevel = savedLevel;
    for (auto _ : state) {
        RaceSession race(options);
        // Once a start has failed, ok stays false, and later iterations neither start a race nor
        // step one.
        ok = ok && race.StartRace(kMaxStartFrames);
        long n = 0;
        std::chrono::steady_clock::duration raceTime{};
        while (ok && !race.RaceOver() && n < kMaxRaceFrames) {
            // The phase clocks record only while this is set, so start-up and floor samples stay
            // out of the totals.
            PhaseTotals::Current() = &totals;
            const auto start = std::chrono::steady_clock::now();
            race.world().Step(RaceSession::kFrameSeconds);
            raceTime += std::chrono::steady_clock::now() - start;
            PhaseTotals::Current() = nullptr;
            // Sampled after frames 30, 60 and so on, outside the race's own timing.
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
    // Also guards the divisions by the frame count below.
    if (!ok || frames == 0) {
        state.SkipWithError("the race did not start");
        return;
    }
    ReportFrameSplit(state, totals, frames, seconds);
    // A frame need not hold exactly one physics step, so the raw step is scaled by the average
    // number. With a raw step of 50, two steps per frame and a crowd update of 10, the floor is
    // 110; a frame of 330 then gives an x_floor of 3.
    const double stepsPerFrame = static_cast<double>(totals.physicsSteps) / frames;
    const double rawStep = floorSamples ? floorStep / floorSamples * 1e6 : 0;
    const double rawUpdate = floorSamples ? floorUpdate / floorSamples * 1e6 : 0;
    const double floor = rawStep * stepsPerFrame + rawUpdate;
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
    state.counters["raw_step_us"] = rawStep;
    state.counters["raw_crowd_us"] = rawUpdate;
    state.counters["floor_us"] = floor;
    state.counters["x_floor"] = floor > 0 ? seconds * 1e6 / frames / floor : 0;
}

// "levels/Level3" → "Level3", for every level the settings list, in their order.
std::vector<std::string> LevelNames() {
    std::ifstream in(RaceAssetFolder({}) / "resources" / "LevelSettings.json");
    // Parses without exceptions: a missing or malformed file gives a value that is no object, and
    // so an empty list.
    nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> names;
    if (!settings.is_object() || !settings["levels"].is_array()) return names;
    for (const auto& level : settings["levels"]) {
        std::string path = level.value("template", "");
        // Without a slash the search gives npos, which plus one wraps to 0, so the whole path is
        // kept.
        names.push_back(path.substr(path.find_last_of('/') + 1));
    }
    return names;
}

}  // namespace

// Written out in place of BENCHMARK_MAIN because the benchmarks are named from the settings at run
// time, and must be registered before they are run.
int main(int argc, char** argv) {
    std::vector<std::string> names = LevelNames();
    if (names.empty()) {
        std::fprintf(stderr, "no level listed in %s\n",
                     (RaceAssetFolder({}) / "resources" / "LevelSettings.json").c_str());
        return 1;
    }
    // A level's place in the list is passed as its saved level; RaceSession leaves the save
    // untouched for 0. Manual time makes the reported time that of the race frames alone.
    for (std::size_t i = 0; i < names.size(); ++i)
        benchmark::RegisterBenchmark(("BM_Race/" + names[i]).c_str(), BM_Race, static_cast<int>(i))
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(3);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
