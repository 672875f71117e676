#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/bots/BridgeTrips.h"
#include "game/racers/Character.h"

#include <vector>

namespace Engine {
class NavMeshAgent;
}

namespace Vorn {

class Block;
class Bridge;
class Island;

// A computer-driven racer: collects blocks of its colour on its island, then walks up a
// bridge to the next one. It only picks targets; the navigation agent walks the path.
class Bot : public Character {
public:
    Engine::Ref<Island> currentIsland;
    Engine::Ref<Engine::NavMeshAgent> agent;
    Engine::RoutineHandle actionCoroutine;

    void Serialize(Engine::Archive& a) override;
    void OnCreate() override;
    void OnBeforeFirstFrame() override;
    void OnFrame() override;

    void StartCollecting() override;
    void StopMovement() override;
    void StartMovement() override;
    void OnCharacterFinished();

    // Collects, walks up a bridge to the next island and starts over there, until a trip
    // finds no island beyond it.
    Engine::Routine CrossIslands();
    Engine::Routine CollectingBlocks();
    Engine::Routine MoveToBridge();

    // The state of the current run, for whoever watches the bot.
    int NeedBlocks() const { return _needBlocks; }
    Block* TargetBlock() const;
    Engine::Vec3 MovePos() const { return _movePos; }

private:
    // Blocks other bots of this colour are going for.
    std::vector<const Block*> TargetsOfTeammates() const;
    // The blocks of the run still in the world.
    std::vector<Block*> LiveBlocks() const;

    std::vector<Engine::Ref<Block>> _blocks;
    int _needBlocks = 0;
    Engine::Ref<Block> _targetBlock;
    Engine::Vec3 _movePos{0, 0, 0};
    Engine::Ref<Bridge> _tripBridge;  // the bridge of the trip under way
    BridgeTrips _trips;               // on the current island
};

}  // namespace Vorn
