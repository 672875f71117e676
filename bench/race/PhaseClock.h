#pragma once
// Timestamps every phase of the frame at its place among the world's systems. Clocks made
// between systems (in creation order) bracket them: the time from clock k to clock k + 1 in
// any phase is what the systems made between them cost.

#include "engine/core/WorldSystem.h"

#include <array>
#include <chrono>
#include <cstddef>

namespace Engine {
class World;
}

constexpr std::size_t kPhaseClocks = 6;

// What the systems between two neighbouring clocks are, by the gap after clock k.
enum class FramePhase : std::size_t { Physics, Nav, Tweens, Ui, Services };

struct PhaseTotals {
    std::array<double, kPhaseClocks - 1> seconds{};  // by the gap after clock k
    long physicsSteps = 0;
    std::array<std::chrono::steady_clock::time_point, kPhaseClocks> stamps;

    double Seconds(FramePhase p) const { return seconds[static_cast<std::size_t>(p)]; }

    static PhaseTotals*& Current() {
        static PhaseTotals* current = nullptr;
        return current;
    }
};

template <std::size_t K> class PhaseClock final : public Engine::WorldSystem {
public:
    explicit PhaseClock(Engine::World&) {}
    void PhysicsStep(float) override {
        if (K == 0)
            if (PhaseTotals* t = PhaseTotals::Current()) ++t->physicsSteps;
        Tick();
    }
    void Input() override { Tick(); }
    void Tweens() override { Tick(); }
    void Render() override { Tick(); }
    void EndOfFrame() override { Tick(); }

private:
    static void Tick() {
        PhaseTotals* t = PhaseTotals::Current();
        if (!t) return;
        auto now = std::chrono::steady_clock::now();
        if constexpr (K > 0) t->seconds[K - 1] += std::chrono::duration<double>(now - t->stamps[K - 1]).count();
        t->stamps[K] = now;
    }
};
