#pragma once

#include "engine/core/Object.h"

namespace Engine {
class World;
}

namespace Vorn {

class LevelManager;

// Counts the races decided so far by watching whichever level manager is live.
class RaceTally {
public:
    // Call once per frame, after the world stepped.
    void Update();
    int races() const { return _races; }
    int wins() const { return _wins; }
    double SecondsSinceLastDecision(const Engine::World& world) const;

private:
    Engine::Ref<LevelManager> _counted;
    int _races = 0;
    int _wins = 0;
    double _decidedAt = 0;
};

}  // namespace Vorn
