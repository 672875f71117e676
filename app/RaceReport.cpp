#include "app/RaceReport.h"

#include "engine/core/World.h"
#include "game/level/LevelManager.h"
#include "game/race/RaceServices.h"
#include "game/racers/Character.h"
#include "game/racers/NicknameView.h"

#include <fmt/format.h>

namespace Vorn {
namespace {

std::string WinnerOf(const LevelManager& level) {
    if (level.RaceOutcome() == LevelManager::Outcome::Won) return "won by you";
    const Character* winner = level.Winner();
    if (!winner) return "lost: you fell off the course";
    const NicknameView* tag = winner->Nickname();
    return "won by " + (tag && !tag->Nickname().empty() ? tag->Nickname() : std::string("a rival"));
}

}  // namespace

std::optional<std::string> RaceReport::Update() {
    LevelManager* level = LevelManager::Instance();
    if (!level) return std::nullopt;
    Engine::World& world = level->world();
    if (_watched != level) {
        _watched = level;
        _told = false;
        // Read before the race pays out, so the later difference is the reward.
        _moneyBefore = RaceServices::SavedMoney();
        _startedAt = world.Time().unscaledTime;
        // Replaces the provisional start time set above once the race really starts.
        level->OnLevelStarted.Add([this, &world] { _startedAt = world.Time().unscaledTime; });
    }
    if (_told || level->RaceOutcome() == LevelManager::Outcome::None) return std::nullopt;
    _told = true;
    ++_races;
    // A win has already moved the saved level on to the next one.
    int levelIndex = RaceServices::SavedLevel() - (level->RaceOutcome() == LevelManager::Outcome::Won ? 1 : 0);
    // With index 4 saved after a win, levelIndex is 3 and the line says level 4; after a loss the
    // saved index is used as it is.
    return fmt::format("race {}: level {}, {}, reward {} coins, {:.1f} s", _races, levelIndex + 1, WinnerOf(*level),
                       RaceServices::SavedMoney() - _moneyBefore, world.Time().unscaledTime - _startedAt);
}

}  // namespace Vorn
