#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/hud/CourseMap.h"
#include "game/race/BlockType.h"

namespace Vorn {

class Bridge;
class Island;
class Player;

// On the first level only: an arrow on the ground beside the player's racer that points at
// the bridge to take, once the stack holds enough blocks to build it. Hidden on the bridges,
// before the start and after the race is decided. It draws nothing from Random.
class BridgeArrow : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> shape;  // the drawn arrow, pointing along its +z
    float distance = 1.4f;                  // metres from the racer towards the bridge

    void Serialize(Engine::Archive& a) override;
    void OnBeforeFirstFrame() override;
    void OnAfterFrame() override;

    // The island's bridge with the fewest steps left to build in `type`, if `carried` pays
    // for them (the first listed of equals); none when no bridge is paid for.
    static const Bridge* BridgeToTake(const Island& island, BlockType type, int carried);
    bool Shown() const;

private:
    const Bridge* Target(const Player& player) const;

    CourseMap _course;
    bool _taught = false;
};

}  // namespace Vorn
