#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/OwnedTween.h"
#include "game/race/BlockType.h"

#include <memory>
#include <vector>

namespace Engine {
class Collider;
class Material;
class MeshRenderer;
class Rigidbody;
class TrailRenderer;
}  // namespace Engine

namespace Vorn {

// One collectable block: loose on its spawn point, carried on a stack, dropped grey after a
// fall, or a clone on a bridge step. Lying loose on its spawn point (interactable, not under
// physics) it has its collider off and is listed in LooseBlocks, where racers find it.
class Block : public Engine::Component {
public:
    std::shared_ptr<Engine::Material> defaultM, diamondM, goldM, emeraldM, redStoneM;
    std::vector<Engine::Ref<Engine::TrailRenderer>> trails;

    void Serialize(Engine::Archive& a) override;
    void OnCreate() override;
    void OnBeforeFirstFrame() override;
    void OnDestroy() override;

    // Makes the block a member of the race where it stands now (its spawn point).
    void Setup(bool _canRespawn, BlockType blockType);
    // Back to the spawn point in the spawn colour, or destroyed when it may not respawn.
    void Respawn();
    void ChangeBlockType(BlockType newBlockType);
    // A 0.5 s hop to `pos` in the parent's space.
    void JumpToLocalPosition(Engine::Vec3 pos);
    void DisableInteract();
    void EnableInteract();
    void EnablePhysics();
    void DisablePhysics();

    Engine::MeshRenderer* Mesh() const;
    BlockType CurrentBlockType() const { return _currentBlockType; }
    bool InteractEnabled() const { return _interactEnabled; }
    bool CanRespawn() const { return canRespawn; }
    Engine::Vec3 StartPos() const { return startPos; }
    bool IsJumping() const { return jumpSequence.IsPlaying(); }

    static Engine::Color GetColorByType(BlockType type);

private:
    void UpdateMaterialByType();
    std::shared_ptr<Engine::Material> MaterialOf(BlockType type) const;
    void PopIn();
    void PopOnLanding();
    // The collider and the LooseBlocks listing follow the interact and physics states.
    void UpdateLying();

    Engine::Ref<Engine::MeshRenderer> _mesh;
    BlockType _currentBlockType = BlockType::Default;
    bool _interactEnabled = true;
    bool _physicsEnabled = false;
    bool _placed = false;  // past its first frame
    bool _lying = false;
    Engine::Vec3 _lyingAt{0, 0, 0};
    Engine::Ref<Engine::Rigidbody> rb;
    Engine::Ref<Engine::Collider> collider;
    Engine::OwnedTween<> jumpSequence;
    Engine::OwnedTween<> scaleTweener;
    BlockType defaultBlockType = BlockType::Default;
    Engine::Vec3 startPos{0, 0, 0};
    bool canRespawn = false;
};

}  // namespace Vorn
