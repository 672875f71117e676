#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Vorn {

class Block;
class Bridge;
class Island;
class LevelManager;
class Player;

// Plays the player's racer through the joystick axes only, choosing blocks and bridges the
// way a bot does. Lives on a persistent object: it picks up every new level by itself,
// presses start once the level is built, and (if restartDelay >= 0) restarts after a result.
class AutoPilot : public Engine::Component {
public:
    float startDelay = 0.5f;
    float restartDelay = -1;
    float arriveDistance = 0.45f;

    void Serialize(Engine::Archive& a) override;
    void OnFrame() override;

    enum class Phase { Waiting, Collecting, ToBridgeFoot, Climbing, Descending, Done };
    Phase CurrentPhase() const { return _phase; }

private:
    void BeginLevel(LevelManager& level);
    void Decide(Player& player);
    void Steer(const Player& player, Engine::Vec3 goal);
    Engine::Vec3 FootOf(const Bridge& bridge) const;
    Island* IslandUnder(Engine::Vec3 position) const;

    Engine::Ref<LevelManager> _level;
    Engine::Ref<Island> _island;
    Engine::Ref<Bridge> _bridge;
    Engine::Ref<Block> _block;
    Phase _phase = Phase::Waiting;
    double _since = 0;
    bool _started = false;
    bool _decided = false;
    double _decidedAt = 0;
};

}  // namespace Vorn
