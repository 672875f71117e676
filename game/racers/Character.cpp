#include "game/racers/Character.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenSystem.h"
#include "framework/util/TweenExtensions.h"
#include "game/blocks/Block.h"
#include "game/blocks/Inventory.h"
#include "game/blocks/LooseBlocks.h"
#include "game/race/RaceContext.h"
#include "game/racers/CharacterAnimatorController.h"
#include "game/racers/NicknameView.h"
#include "game/racers/SeparateTrigger.h"

namespace Vorn {

using namespace Engine;

void Character::Serialize(Archive& a) {
    // The block type is not stored here; Initialize supplies it.
    a("collectTrigger", collectTrigger)("fallDuration", fallDuration)("armorMeshes", armorMeshes);
}

Vorn::Inventory* Character::Inventory() const { return inventory.Get(); }
Vorn::CharacterAnimatorController* Character::CharacterAnimatorController() const {
    return characterAnimatorController.Get();
}
NicknameView* Character::Nickname() const { return nicknameView.Get(); }

std::string Character::NicknameOf(const Character& racer) {
    const NicknameView* tag = racer.Nickname();
    return tag ? tag->Nickname() : std::string();
}

void Character::Initialize(BlockType collectedBlockType) {
    inventory = GetComponent<Vorn::Inventory>();
    characterAnimatorController = GetComponent<Vorn::CharacterAnimatorController>();
    collider = GetComponent<Collider>();

    if (SeparateTrigger* trigger = collectTrigger.Get()) {
        Ref<Character> self(this);
        trigger->TriggerEnter.Add([self](Collider& other) {
            if (self) self->OnCollect(other);
        });
    }

    RaceContext* race = RaceContext::Of(world());
    if (race && race->UI()) {
        nicknameView = race->SpawnNicknameView();
        if (NicknameView* view = nicknameView.Get()) view->Initialize(gameObject(), true);
    }

    _collectableBlockType = collectedBlockType;

    if (auto armor = race ? race->ArmourOf(_collectableBlockType) : std::nullopt) {
        for (auto& mesh : armorMeshes)
            if (MeshRenderer* r = mesh.Get()) r->SetSharedMaterial(*armor);
    }
}

void Character::UpdateNickname(const std::string& newNickname) {
    if (NicknameView* view = nicknameView.Get()) view->UpdateNickname(newNickname);
}

void Character::OnPhysicsStep() {
    SeparateTrigger* trigger = collectTrigger.Get();
    const Collider* volume = trigger ? trigger->GetComponent<Collider>() : nullptr;
    // The query does not depend on trigger events, so it has to check the volume itself. Fall and
    // DisableCollect deactivate the trigger's object, and this test stops the query as well.
    if (!volume || !inventory || !volume->isActiveAndEnabled()) return;
    for (Block* block : LooseBlocks::Of(world()).Touching(*volume)) Collect(*block);
}

void Character::OnCollect(Collider& other) {
    if (Block* block = other.gameObject().GetComponent<Block>()) Collect(*block);
}

void Character::Collect(Block& block) {
    // Both routes can offer the same block, so its own interact state is checked on each call.
    if (!inventory || !block.InteractEnabled()) return;
    // A block of the racer's type is taken as it is, a Default one is first changed to that type,
    // and one of another type stays where it is.
    if (block.CurrentBlockType() != _collectableBlockType) {
        if (block.CurrentBlockType() != BlockType::Default) return;
        block.ChangeBlockType(_collectableBlockType);
    }
    inventory->AddBlock(block);
}

void Character::Fall() {
    _fallen = true;
    StopMovement();
    if (auto* animator = characterAnimatorController.Get()) animator->ChangeFallState(true);
    if (SeparateTrigger* trigger = collectTrigger.Get()) trigger->gameObject().SetActive(false);
    if (Collider* body = collider.Get()) body->SetEnabled(false);
    if (Vorn::Inventory* stack = inventory.Get()) stack->DropAllBlocks();
    Zarvik::TweenExtensions::KillIfActiveOrPlaying(fallTween, false);
    // Unscaled: a paused game (time scale 0) still lets the racer get up.
    TweenSystem& tweens = world().GetSystem<TweenSystem>();
    fallTween = tweens
                    .DelayedCall(
                        fallDuration, [this] { GetUp(); }, true)
                    .SetStartNextFrame();
    OnFall.Invoke();
}

// The timer's callback holds a bare this, so it must not outlive the racer.
void Character::OnDestroy() { Zarvik::TweenExtensions::KillIfActiveOrPlaying(fallTween, false); }

void Character::GetUp() {
    _fallen = false;
    if (auto* animator = characterAnimatorController.Get()) animator->ChangeFallState(false);
    // Once the race is decided every racer stays stopped, also one that was down meanwhile.
    RaceContext* race = RaceContext::Of(world());
    if (!race || race->RaceOutcome() == RaceContext::Outcome::None) StartMovement();
    if (SeparateTrigger* trigger = collectTrigger.Get()) trigger->gameObject().SetActive(true);
    if (Collider* body = collider.Get()) body->SetEnabled(true);
}

// Leaves movement and the body's collider alone and starts no timer, unlike Fall.
void Character::DisableCollect() {
    if (SeparateTrigger* trigger = collectTrigger.Get()) trigger->gameObject().SetActive(false);
}

}  // namespace Vorn
