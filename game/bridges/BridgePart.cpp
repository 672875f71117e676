#include "game/bridges/BridgePart.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenSystem.h"
#include "framework/util/TweenExtensions.h"
#include "game/blocks/Block.h"
#include "game/blocks/Inventory.h"
#include "game/bridges/Bridge.h"
#include "game/race/RaceServices.h"
#include "game/racers/Player.h"

namespace Vorn {

using namespace Engine;

namespace {
constexpr float kFlashSeconds = 0.4f;
}

void BridgePart::Serialize(Archive& a) { a("blockCollider", blockCollider)("blockContainer", blockContainer); }

Vorn::Block* BridgePart::Block() const { return block.Get(); }

void BridgePart::OnDestroy() { Zarvik::TweenExtensions::KillIfActiveOrPlaying(colorTween, false); }

void BridgePart::SetWall(bool active) {
    if (GameObject* wall = blockCollider.Get()) wall->SetActive(active);
}

void BridgePart::OnTriggerEnter(Collider& other) {
    if (other.isTrigger) return;
    GameObject& object = other.gameObject();
    if (Player* player = object.GetComponent<Player>())
        PlayerRule(*player);
    else if (Character* bot = object.GetComponent<Character>())  // every other racer is a bot
        BotRule(*bot);
}

void BridgePart::PlayerRule(Player& player) {
    Vorn::Block* current = block.Get();
    if (current && current->CurrentBlockType() == player.CollectableBlockType()) {
        SetWall(false);
        return;
    }
    Vorn::Inventory* stack = player.Inventory();
    if (!stack || stack->blocksCount() == 0) {
        // Coming down onto a step another colour took over, the wall would rise under the
        // player and push them back up, shutting the way down to collect more.
        if (!BeyondWall(player.transform().position())) SetWall(true);
        return;
    }
    if (current) world().Destroy(&current->gameObject());
    if (Vorn::Block* top = stack->GetLastBlock()) {
        AddBlock(*top);
        RaceServices::PlayBridgeStep(StepIndex());
    }
    SetWall(false);
}

int BridgePart::StepIndex() const {
    const Bridge* bridge = GetComponentInParent<Bridge>();
    if (!bridge) return 0;
    const std::vector<Ref<BridgePart>>& steps = bridge->BridgeParts();
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].Get() == this) return static_cast<int>(i);
    return 0;
}

bool BridgePart::BeyondWall(Vec3 position) const {
    GameObject* wall = blockCollider.Get();
    BoxCollider* box = wall ? wall->GetComponent<BoxCollider>() : nullptr;
    // Measured in the wall's own space, so it holds however the bridge is turned. With the centre
    // at z 0, a local z of 0.5 is beyond; 0.0005 is within the margin and is not. Without a wall
    // or its box the answer is false.
    return box && wall->transform().InverseTransformPoint(position).z > box->center.z + 1e-3f;
}

void BridgePart::BotRule(Character& bot) {
    Vorn::Block* current = block.Get();
    if (current && current->CurrentBlockType() == bot.CollectableBlockType()) return;
    Vorn::Inventory* stack = bot.Inventory();
    if (!stack || stack->blocksCount() == 0) {
        bot.StartCollecting();
        return;
    }
    if (current) world().Destroy(&current->gameObject());
    if (Vorn::Block* top = stack->GetLastBlock()) AddBlock(*top);
}

void BridgePart::AddBlock(Vorn::Block& inventoryBlock) {
    GameObject* anchor = blockContainer.Get();
    Transform* parent = anchor ? &anchor->transform() : &transform();
    Vorn::Block* clone = world().Instantiate(inventoryBlock, parent);
    if (!clone) return;
    block = clone;
    clone->Setup(false, inventoryBlock.CurrentBlockType());
    clone->transform().SetLocalPosition({0, 0, 0});
    clone->transform().SetLocalScale({1, 1, 1});
    clone->transform().SetLocalRotation(QuatIdentity());

    // The flash works on this step's own copy, so steps sharing a template don't glow together.
    if (MeshRenderer* mesh = clone->Mesh()) {
        blockMaterial =
            mesh->sharedMaterial ? std::make_shared<Material>(*mesh->sharedMaterial) : std::make_shared<Material>();
        mesh->SetSharedMaterial(blockMaterial);
    }
    // The tween holds its own reference, so a flash keeps working on the material it began with
    // even if blockMaterial is replaced.
    std::shared_ptr<Material> flashed = blockMaterial;
    Zarvik::TweenExtensions::KillIfActiveOrPlaying(colorTween, false);
    auto glow = [flashed](float v) {
        if (!flashed) return;
        // The glow starts white and fades to black: v = 0.25 gives 0.75 in each colour channel.
        flashed->SetColor("_EmissionColor", {1 - v, 1 - v, 1 - v, 1});
        flashed->EnableKeyword("_EMISSION");
    };
    colorTween = world()
                     .GetSystem<TweenSystem>()
                     .FromTo<float>(glow, 0.0f, 1.0f, kFlashSeconds)
                     .SetEase(EaseCurve::Linear)
                     .SetStartNextFrame();

    // Respawned only now, as the lines above copy this block and read its colour while it is still
    // carried.
    inventoryBlock.Respawn();
    // Raised for takeovers as well as first blocks, and last, so that listeners find the new block
    // in place.
    OnBlockAdd.Invoke();
}

}  // namespace Vorn
