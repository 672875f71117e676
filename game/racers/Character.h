#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/OwnedTween.h"
#include "game/race/BlockType.h"

#include <string>
#include <vector>

namespace Engine {
class Collider;
class MeshRenderer;
}  // namespace Engine

namespace Vorn {

class Block;
class CharacterAnimatorController;
class Inventory;
class NicknameView;
class SeparateTrigger;

// A racer: its colour, its carried stack, its pickup volume, its name tag and its fall.
// Player and Bot fill in their own locomotion through StopMovement / StartMovement.
class Character : public Engine::Component {
public:
    // Cleared by a bridge while the racer's body is inside it: no knock-over there.
    bool Interactable = true;
    // Raised when the racer is knocked over, after it has dropped its stack.
    Engine::Event<> OnFall;
    Engine::Ref<SeparateTrigger> collectTrigger;
    float fallDuration = 1.5f;
    std::vector<Engine::Ref<Engine::MeshRenderer>> armorMeshes;

    void Serialize(Engine::Archive& a) override;
    // Picks up the loose blocks under the pickup volume (they have no bodies to trigger it).
    void OnPhysicsStep() override;
    void OnDestroy() override;

    // Once per racer, by LevelManager while it builds the race (before any first frame).
    void Initialize(BlockType collectedBlockType);
    void UpdateNickname(const std::string& newNickname);
    void Fall();
    void DisableCollect();
    virtual void StopMovement() {}
    virtual void StartMovement() {}
    // Sent back for blocks (a bridge step it cannot pay for): a bot sets off, the player
    // collects by hand.
    virtual void StartCollecting() {}

    BlockType CollectableBlockType() const { return _collectableBlockType; }
    Vorn::Inventory* Inventory() const;
    Vorn::CharacterAnimatorController* CharacterAnimatorController() const;
    NicknameView* Nickname() const;
    // The name a racer races under: its tag's (the player's saved nickname, a bot's dealt one).
    static std::string NicknameOf(const Character& racer);
    bool IsFallen() const { return _fallen; }

protected:
    Engine::Ref<NicknameView> nicknameView;
    Engine::Ref<Engine::Collider> collider;  // the racer's solid body

private:
    void OnCollect(Engine::Collider& other);
    void Collect(Block& block);
    void GetUp();

    BlockType _collectableBlockType = BlockType::Default;
    Engine::Ref<Vorn::Inventory> inventory;
    Engine::Ref<Vorn::CharacterAnimatorController> characterAnimatorController;
    Engine::OwnedTween<> fallTween;
    bool _fallen = false;
};

}  // namespace Vorn
