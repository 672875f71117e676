#pragma once
// The counters both race benchmarks report: frames per second and the cost of an average
// frame by phase, game code being what no clock brackets.

#include "bench/race/PhaseClock.h"

#include <benchmark/benchmark.h>

inline void ReportFrameSplit(benchmark::State& state, const PhaseTotals& totals, double frames, double seconds) {
    const double us = 1e6 / frames;
    const double frame = seconds * us;
    double bracketed = 0;
    for (double s : totals.seconds) bracketed += s * us;
    state.counters["frames_per_s"] = frames / seconds;
    state.counters["frame_us"] = frame;
    state.counters["physics_us"] = totals.Seconds(FramePhase::Physics) * us;
    state.counters["nav_us"] = totals.Seconds(FramePhase::Nav) * us;
    state.counters["tweens_us"] = totals.Seconds(FramePhase::Tweens) * us;
    state.counters["ui_us"] = totals.Seconds(FramePhase::Ui) * us;
    state.counters["services_us"] = totals.Seconds(FramePhase::Services) * us;  // render feed, input, audio, haptics
    state.counters["game_us"] = frame - bracketed;
}
