#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/bots/BridgeTrips.h"
#include "game/race/BlockType.h"

#include <limits>
#include <vector>

namespace Vorn {

class Block;
class Bridge;
class Gate;
class Island;
class LevelManager;
class Player;

// Plays the player's racer through the joystick axes only, the way a player who knows the
// game does: nearest blocks first, just enough for the bridge, through a gate that multiplies
// or adds on the way, round gates that take away and round racers it would lose against.
// Lives on a persistent object: it picks up every new level by itself, presses start once
// the level is built, and (if restartDelay >= 0) restarts after a result.
class AutoPilot : public Engine::Component {
public:
    float startDelay = 0.5f;
    float restartDelay = -1;
    float arriveDistance = 0.45f;
    // How far the stick is pushed at most: a player seldom holds it hard against the rim.
    float stickTilt = 0.85f;
    // A newcomer: reacts late, steers unsteadily, takes the nearest block of its colour and
    // the nearest bridge, and plans no gate.
    bool novice = false;
    float noviceReaction = 0.3f;  // seconds between seeing and moving the stick
    float noviceWobble = 0.45f;   // radians the heading wanders at most

    void Serialize(Engine::Archive& a) override;
    void OnFrame() override;

    enum class Phase { Waiting, Collecting, ToBridgeFoot, Climbing, Descending, Done, ToGate };
    Phase CurrentPhase() const { return _phase; }

private:
    struct Obstacle {
        Engine::Vec3 position;
        float radius;
    };

    void BeginLevel(LevelManager& level);
    void Decide(Player& player);
    void Collect(Player& player, int carried);
    Bridge* ChooseBridge(const Player& player) const;
    // The unused gate that brings the stack to `need` from the fewest collected blocks, and
    // that many; none when no gate saves a block.
    Gate* ChooseGate(int need, int& collectFirst) const;
    void Steer(const Player& player, Engine::Vec3 goal, bool avoid = true);
    // The stick as the racer's thumb moves it: at once for the expert, late to new decisions
    // and wandering for the novice.
    void Push(Engine::Vec2 stick);
    Block* NearestBlock(const Player& player) const;
    Bridge* NearestBridge(const Player& player, const Island& island) const;
    Engine::Vec2 AroundObstacles(const Player& player, Engine::Vec2 here, Engine::Vec2 direction, float range) const;
    std::vector<Obstacle> Obstacles(const Player& player) const;
    Engine::Vec3 FootOf(const Bridge& bridge) const;
    float ProgressAlong(const Bridge& bridge, Engine::Vec3 here) const;
    float BridgeLength(const Bridge& bridge) const;
    // Steps from `here` up that are not yet `type`: one another racer took over behind the
    // climber no longer stands in its way.
    int StepsAhead(const Bridge& bridge, BlockType type, Engine::Vec3 here) const;
    Engine::Vec3 AlongBridge(const Bridge& bridge, Engine::Vec3 here, float ahead, float side) const;
    float Squeeze() const;
    Island* IslandUnder(Engine::Vec3 position) const;

    Engine::Ref<LevelManager> _level;
    Engine::Ref<Island> _island;
    Engine::Ref<Bridge> _bridge;
    Engine::Ref<Gate> _gate;
    // The level's gates, found once: looking them up every frame walked the whole scene.
    std::vector<Engine::Ref<Gate>> _gates;
    std::vector<Gate*> Gates() const;
    BridgeTrips _trips;  // on the current island
    Phase _phase = Phase::Waiting;
    double _since = 0;
    static constexpr double kPressInterval = 0.5;
    bool _started = false;
    bool _raceRunning = false;
    double _pressedAt = -1;
    bool _decided = false;
    double _decidedAt = 0;
    bool _gatePassedApproach = false;
    // Unsticking: where the racer was when last checked, and a sidestep in progress.
    Engine::Vec3 _checkedAt{0, 0, 0};
    double _checkedTime = 0;
    double _sidestepUntil = -1;
    float _sidestepSign = 1;
    double _squeezeUntil = -1;
    float _squeezeSign = 1;
    // The novice's stick, and until when a new decision is still on its way to the thumb
    // (-1: none is).
    Engine::Vec2 _lastStick{0, 0};
    double _reactUntil = -1;
};

}  // namespace Vorn
