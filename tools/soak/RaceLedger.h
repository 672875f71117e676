#pragma once

#include "engine/core/Object.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Vorn {

class LevelManager;

// Follows every race the live level manager runs: the money saved before and after each
// decision, the reward that decision paid, the wins (by what the race before it was), and
// memory once the game has warmed up. Anything out of line is kept as a violation.
class RaceLedger {
public:
    // Memory is measured from this race on; later races may not grow it by more than 10%.
    static constexpr int WarmRaces = 10;
    static constexpr double MemoryTolerance = 0.10;

    // Call once per frame, after the world stepped.
    void Update();
    // Saved values of the last decision's store, compared with what was paid.
    void CheckSaved(int initialMoney, int initialLevel, int savedMoney, int savedLevel);

    int races() const { return _races; }
    int wins() const { return _wins; }
    // Races that came after a win, and how many of those were won.
    int racesAfterWin() const { return _racesAfterWin; }
    int winsAfterWin() const { return _winsAfterWin; }
    long paid() const { return _paid; }
    std::size_t warmMemory() const { return _warmMemory; }
    std::size_t peakMemory() const { return _peakMemory; }
    // The allocator's bytes in use after race WarmRaces and after the last race, and its growth
    // a race fitted over every race from WarmRaces on (one level holds more than another, so
    // two races alone tell little).
    std::size_t warmHeap() const { return _warmHeap; }
    std::size_t lastHeap() const { return _lastHeap; }
    double heapGrowthPerRace() const;
    const std::vector<std::string>& violations() const { return _violations; }

private:
    void Begin(LevelManager& level);
    void Decide(LevelManager& level);
    void SampleMemory();
    void Violation(std::string what);

    Engine::Ref<LevelManager> _begun;
    Engine::Ref<LevelManager> _decided;
    int _moneyAtStart = 0;
    bool _haveMoneyAfter = false;
    int _moneyAfter = 0;
    int _races = 0;
    int _wins = 0;
    bool _lastWon = false;
    int _racesAfterWin = 0;
    int _winsAfterWin = 0;
    long _paid = 0;
    std::size_t _warmMemory = 0;
    std::size_t _peakMemory = 0;
    std::size_t _warmHeap = 0;
    std::size_t _lastHeap = 0;
    double _n = 0, _sumX = 0, _sumY = 0, _sumXY = 0, _sumXX = 0;  // races and heap sizes, for the fit
    std::vector<std::string> _violations;
};

}  // namespace Vorn
