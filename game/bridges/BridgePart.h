#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/OwnedTween.h"

#include <memory>

namespace Engine {
class Material;
}

namespace Vorn {

class Block;
class Character;
class Player;

// One bridge step. The first racer with blocks to enter it leaves its top block here in its
// own colour; a racer of another colour takes it over with one of its own. The player with
// an empty stack is held by the step's wall.
class BridgePart : public Engine::Component {
public:
    Engine::Event<> OnBlockAdd;
    Engine::Ref<Engine::GameObject> blockCollider;  // the wall, for the player only
    Engine::Ref<Engine::GameObject> blockContainer;

    void Serialize(Engine::Archive& a) override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnDestroy() override;

    Vorn::Block* Block() const;
    bool IsFlashing() const { return colorTween.IsPlaying(); }

private:
    void PlayerRule(Player& player);
    void BotRule(Character& bot);
    void AddBlock(Vorn::Block& inventoryBlock);
    void SetWall(bool active);
    // Counted from the foot of the bridge this step belongs to; 0 when it belongs to none.
    int StepIndex() const;
    // Past the wall's plane, on the side it holds the player back from.
    bool BeyondWall(Engine::Vec3 position) const;

    Engine::Ref<Vorn::Block> block;
    std::shared_ptr<Engine::Material> blockMaterial;
    Engine::OwnedTween<> colorTween;
};

}  // namespace Vorn
