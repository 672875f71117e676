#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/race/BlockType.h"

#include <memory>
#include <optional>
#include <vector>

namespace Engine {
class Material;
class World;
}  // namespace Engine

namespace Vorn {

class Character;
class Finish;
class NicknameView;
class Player;
class UIManager;

// What the folders below the level learn of the race: the moments it passes, how it ended,
// its racers and its finish. The level's manager is it; a world without one has none.
// The racer, finish and HUD types are only declared here: a folder reads those of its own
// layer or lower ones, never reaching up.
class RaceContext {
public:
    enum class Outcome { None, Won, Lost };
    // Why a lost race was lost: the player fell off the course, or another racer finished first.
    enum class LoseReason { None, FellOff, Beaten };

    virtual ~RaceContext() = default;

    // The race of `world`, or of the current world; null while no level manager is live.
    static RaceContext* Of(const Engine::World& world);
    static RaceContext* Current();

    Engine::Event<> OnLevelStarted;
    Engine::Event<> OnFinished;
    Engine::Event<> OnLose;
    Engine::Event<> OnWin;

    // Called by the finish with the first racer whose body crossed it.
    virtual void CharacterFinished(Character& finishedCharacter) = 0;
    // The player fell off the course (the fall-out volume calls it).
    virtual void Lose() = 0;
    virtual void Restart() = 0;

    virtual Vorn::Player* Player() const = 0;
    virtual const std::vector<Engine::Ref<Character>>& Characters() const = 0;
    virtual Vorn::Finish* Finish() const = 0;
    virtual UIManager* UI() const = 0;
    virtual Outcome RaceOutcome() const = 0;
    virtual LoseReason HowLost() const = 0;
    // The racer that crossed the finish first; null until then, and when the player fell.
    virtual Character* Winner() const = 0;
    // The level record's armour for a racer of `colour`; nothing without a record.
    virtual std::optional<std::shared_ptr<Engine::Material>> ArmourOf(BlockType colour) const = 0;
    // A name tag for a racer, on the HUD's tag layer; null without a HUD.
    virtual NicknameView* SpawnNicknameView() = 0;
};

}  // namespace Vorn
