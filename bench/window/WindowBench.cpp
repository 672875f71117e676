// The real game binary, timed from outside: windowed frame time and draw calls on the heaviest
// shipped level, launch to the level's first frame, and peak memory. Windowed cases need an X
// server: run under xvfb-run with SDL_VIDEODRIVER=x11 (bench/run does).
#include "bench/window/GameRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// Level8: four islands and ten bridges, the most blocks of the shipped levels.
constexpr int kHeaviestLevel = 7;
// The level scene loads over the first frames; from this one on its start page is up. Frames
// before it run while the window opens and are shown only if it is up first, so a run of this
// many frames ends on the level's first, and that is its last swap.
constexpr int kFirstLevelFrame = 6;
// The pilot waits 1.5 s on the start page; frames after this are the race itself.
constexpr double kRaceStartsAfterMs = 2000.0;
constexpr int kLaunches = 5;

bool HasDisplay() { return std::getenv("DISPLAY") != nullptr; }

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

void SetLoadAverage(benchmark::State& state) {
    double load[1] = {0};
    if (getloadavg(load, 1) == 1) state.counters["loadAverage"] = load[0];
}

bool Failed(benchmark::State& state, const GameRunResult& run) {
    if (run.exitedCleanly) return false;
    state.SkipWithError(("the game failed: " + run.output.substr(0, 400)).c_str());
    return true;
}

// A whole race on the heaviest level in a real window, as the pilot plays it.
void BM_WindowedRace(benchmark::State& state) {
    if (!HasDisplay()) return state.SkipWithError("no display: run under xvfb-run with SDL_VIDEODRIVER=x11");
    for (auto _ : state) {
        SetLoadAverage(state);
        const GameRunResult run = RunGame({{"--autoplay", "--races", "1", "--frames", "4000"}, kHeaviestLevel, true});
        if (Failed(state, run)) return;
        if (run.frames.size() < 2) return state.SkipWithError("too few frames were swapped");
        // The first swap is the level's first frame, or a loading frame shortly before it.
        const double raceStart = run.frames.front().msSinceLaunch + kRaceStartsAfterMs;
        std::size_t first = 1;
        while (first < run.frames.size() && run.frames[first - 1].msSinceLaunch < raceStart) ++first;
        if (first + 1 >= run.frames.size()) return state.SkipWithError("the race had no frames");
        std::vector<double> frameMs, workMs, drawCalls;
        double workTotal = 0;
        for (std::size_t i = first; i < run.frames.size(); ++i) {
            frameMs.push_back(run.frames[i].msSinceLaunch - run.frames[i - 1].msSinceLaunch);
            // The frame cap's sleep taken out: what the frame cost, and so the rate it could run at.
            workMs.push_back(frameMs.back() - run.frames[i].sleptMs);
            workTotal += workMs.back();
            drawCalls.push_back(run.frames[i].drawCalls);
        }
        const double raceMs = run.frames.back().msSinceLaunch - run.frames[first - 1].msSinceLaunch;
        state.SetIterationTime(run.wallMs * 1e-3);
        state.counters["fps"] = 1e3 * static_cast<double>(frameMs.size()) / raceMs;
        state.counters["frameMsMedian"] = Percentile(frameMs, 0.5);
        state.counters["frameMsP95"] = Percentile(frameMs, 0.95);
        state.counters["workMsMedian"] = Percentile(workMs, 0.5);
        state.counters["workMsP95"] = Percentile(workMs, 0.95);
        state.counters["uncappedFps"] = 1e3 * static_cast<double>(workMs.size()) / workTotal;
        state.counters["drawCallsMedian"] = Percentile(drawCalls, 0.5);
        state.counters["drawCallsMax"] = Percentile(drawCalls, 1.0);
        state.counters["cpuMsPerFrame"] = run.cpuMs / static_cast<double>(run.frames.size());
        state.counters["firstFrameMs"] = run.frames.front().msSinceLaunch;
        state.counters["maxRssMb"] = run.maxRssMb;
        state.counters["raceFrames"] = static_cast<double>(frameMs.size());
    }
}
BENCHMARK(BM_WindowedRace)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

// A whole race on the heaviest level without window or sound, on the fixed virtual clock.
void BM_HeadlessRace(benchmark::State& state) {
    for (auto _ : state) {
        SetLoadAverage(state);
        const GameRunResult run = RunGame({{"--headless", "--autoplay", "--races", "1"}, kHeaviestLevel, false});
        if (Failed(state, run)) return;
        state.SetIterationTime(run.wallMs * 1e-3);
        state.counters["maxRssMb"] = run.maxRssMb;
        state.counters["cpuMs"] = run.cpuMs;
    }
}
BENCHMARK(BM_HeadlessRace)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

// Launch to the level's first frame, the median of a few launches. Windowed: the swap of that
// frame. Headless has no swap to stamp, so it is launch to exit after that frame (shutdown
// included, an upper bound).
void BM_LaunchToLevel(benchmark::State& state) {
    const bool windowed = state.range(0) != 0;
    if (windowed && !HasDisplay()) return state.SkipWithError("no display: run under xvfb-run");
    std::vector<std::string> arguments{"--frames", std::to_string(kFirstLevelFrame)};
    if (!windowed) arguments.insert(arguments.begin(), "--headless");
    for (auto _ : state) {
        SetLoadAverage(state);
        std::vector<double> ms, rss;
        for (int i = 0; i < kLaunches; ++i) {
            const GameRunResult run = RunGame({arguments, kHeaviestLevel, windowed});
            if (Failed(state, run)) return;
            if (windowed && run.frames.empty()) return state.SkipWithError("no frame was swapped");
            ms.push_back(windowed ? run.frames.back().msSinceLaunch : run.wallMs);
            rss.push_back(run.maxRssMb);
        }
        state.SetIterationTime(Percentile(ms, 0.5) * 1e-3);
        state.counters["firstLevelFrameMsMedian"] = Percentile(ms, 0.5);
        state.counters["firstLevelFrameMsMax"] = Percentile(ms, 1.0);
        state.counters["maxRssMb"] = Percentile(rss, 1.0);
    }
}
BENCHMARK(BM_LaunchToLevel)
    ->ArgName("windowed")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
