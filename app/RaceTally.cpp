/*
 * Counts each race on the first update that finds it decided; _counted then blocks the same
 * manager.
 */
#include "app/RaceTally.h"

#include "engine/core/World.h"
#include "game/level/LevelManager.h"

namespace Vorn {

void RaceTally::Update() {
    LevelManager* level = LevelManager::Instance();
    if (!level || _counted == level || level->RaceOutcome() == LevelManager::Outcome::None) return;
    _counted = level;
    _decidedAt = level->world().Time().unscaledTime;
    ++_races;
    if (level->RaceOutcome() == LevelManager::Outcome::Won) ++_wins;
}

// Before any decision this is the whole unscaled time, so check races() first.
double RaceTally::SecondsSinceLastDecision(const Engine::World& world) const {
    return world.Time().unscaledTime - _decidedAt;
}

}  // namespace Vorn
