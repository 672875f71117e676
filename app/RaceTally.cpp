#include "app/RaceTally.h"

#include "game/level/LevelManager.h"

namespace Vorn {

void RaceTally::Update() {
    LevelManager* level = LevelManager::Instance();
    if (!level || _counted == level || level->RaceOutcome() == LevelManager::Outcome::None) return;
    _counted = level;
    ++_races;
    if (level->RaceOutcome() == LevelManager::Outcome::Won) ++_wins;
}

}  // namespace Vorn
