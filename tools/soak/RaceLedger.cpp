#include "tools/soak/RaceLedger.h"

#include "game/level/LevelManager.h"
#include "game/level/LevelSettings.h"
#include "game/race/RaceServices.h"
#include "tools/soak/ResidentMemory.h"

#include <fmt/format.h>

namespace Vorn {

void RaceLedger::Update() {
    LevelManager* level = LevelManager::Instance();
    if (!level) return;
    if (_begun != level) Begin(*level);
    if (_decided != level && level->RaceOutcome() != LevelManager::Outcome::None) Decide(*level);
}

void RaceLedger::Begin(LevelManager& level) {
    _begun = &level;
    _moneyAtStart = RaceServices::SavedMoney();
    // Money moves only when a race is decided.
    if (_haveMoneyAfter && _moneyAtStart != _moneyAfter)
        Violation(fmt::format("race {}: money was {} after the last decision, {} at the next start", _races + 1,
                              _moneyAfter, _moneyAtStart));
}

void RaceLedger::Decide(LevelManager& level) {
    _decided = &level;
    ++_races;
    bool won = level.RaceOutcome() == LevelManager::Outcome::Won;
    if (won) ++_wins;
    // _lastWon still speaks of the race before this one, so it must be read here, before it is
    // overwritten below.
    if (_races > 1 && _lastWon) {
        ++_racesAfterWin;
        if (won) ++_winsAfterWin;
    }
    _lastWon = won;
    int after = RaceServices::SavedMoney();
    int reward = after - _moneyAtStart;
    if (const LevelSettings* s = level.LevelSettings()) {
        // A win's range is half open: with a minimum of 50 and a maximum of 100, 99 fits and 100
        // does not. A loss must pay its exact amount.
        bool fits = won ? reward >= s->minWinMoneyCount && reward < s->maxWinMoneyCount : reward == s->loseMoneyCount;
        if (!fits)
            Violation(fmt::format("race {}: {} paid {}; the settings allow {}", _races, won ? "a win" : "a loss",
                                  reward,
                                  won ? fmt::format("[{}, {})", s->minWinMoneyCount, s->maxWinMoneyCount)
                                      : fmt::format("{}", s->loseMoneyCount)));
    }
    _paid += reward;
    _moneyAfter = after;
    _haveMoneyAfter = true;
    SampleMemory();
}

void RaceLedger::SampleMemory() {
    std::size_t now = ResidentMemory();
    if (_races < WarmRaces) return;
    _lastHeap = HeapInUse();
    double x = _races, y = static_cast<double>(_lastHeap);
    _n += 1;
    _sumX += x;
    _sumY += y;
    _sumXY += x * y;
    _sumXX += x * x;
    if (_races == WarmRaces) {
        _warmMemory = now;
        _warmHeap = _lastHeap;
    }
    if (now > _peakMemory) _peakMemory = now;
    // A baseline of 0 means the reading failed at race WarmRaces, and the check is skipped.
    if (_warmMemory && now > _warmMemory * (1.0 + MemoryTolerance))
        Violation(fmt::format("race {}: resident memory {:.1f} MiB, more than 10% above {:.1f} MiB after race {}",
                              _races, now / 1048576.0, _warmMemory / 1048576.0, WarmRaces));
}

// Least-squares slope of heap size over race number. Heaps of 1000 and 1100 bytes at races 10 and
// 11 give a spread of 2 * 221 - 21 * 21 = 1 and a slope of 44200 - 44100 = 100 bytes a race. A
// single sample has no spread and yields 0.
double RaceLedger::heapGrowthPerRace() const {
    double spread = _n * _sumXX - _sumX * _sumX;
    return spread > 0 ? (_n * _sumXY - _sumX * _sumY) / spread : 0.0;
}

void RaceLedger::CheckSaved(int initialMoney, int initialLevel, int savedMoney, int savedLevel) {
    if (savedMoney != initialMoney + _paid)
        Violation(fmt::format("saved money {} is not {} + the {} paid", savedMoney, initialMoney, _paid));
    if (savedLevel != initialLevel + _wins)
        Violation(fmt::format("saved level {} is not {} + the {} wins", savedLevel, initialLevel, _wins));
}

void RaceLedger::Violation(std::string what) { _violations.push_back(std::move(what)); }

}  // namespace Vorn
