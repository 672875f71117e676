#include "game/racers/Player.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/blocks/Inventory.h"
#include "game/movement/RigidbodyTopDownMovement.h"
#include "game/race/RaceContext.h"
#include "game/race/RaceServices.h"
#include "game/racers/CharacterAnimatorController.h"

#include <glm/geometric.hpp>

namespace Vorn {

using namespace Engine;

void Player::OnCreate() {
    Character::OnCreate();
    movement = GetComponent<RigidbodyTopDownMovement>();
}

RigidbodyTopDownMovement* Player::Movement() const { return movement.Get(); }

void Player::OnBeforeFirstFrame() {
    Character::OnBeforeFirstFrame();
    UpdateNickname(RaceServices::SavedNickname());
    Ref<Player> self(this);
    if (RaceContext* race = RaceContext::Of(world())) {
        race->OnWin.Add([self] {
            if (self) self->StopMovement();
        });
        race->OnLose.Add([self] {
            if (self) self->StopMovement();
        });
    }
    if (Vorn::Inventory* stack = Inventory()) {
        stack->OnAddBlock.Add([self] {
            if (self) self->BlockImpact();
        });
        stack->OnRemoveBlock.Add([self] {
            if (self) self->BlockImpact();
        });
    }
}

void Player::OnFrame() {
    auto* animator = CharacterAnimatorController();
    RigidbodyTopDownMovement* mover = movement.Get();
    // The animation follows the stick and not the body's velocity, so a player held up by a wall
    // still reports its full input.
    if (animator && mover) animator->UpdateMoveState(glm::length(mover->MoveDirection()));
}

void Player::BlockImpact() {
    RaceServices::CallHaptic(RaceServices::Haptic::ImpactLight);
    RaceServices::PlaySound(RaceServices::Sound::BlockImpact);
}

void Player::OnContact(Collider& other) {
    // Every other racer is a bot.
    Character* bot = other.gameObject().GetComponent<Character>();
    if (!bot || dynamic_cast<Player*>(bot) || !bot->Interactable || !Interactable) return;
    // After the outcome nobody is knocked over: a fall would end in getting up and moving on.
    if (RaceContext* race = RaceContext::Of(world()); race && race->RaceOutcome() != RaceContext::Outcome::None) return;
    Vorn::Inventory* mine = Inventory();
    Vorn::Inventory* theirs = bot->Inventory();
    if (!mine || !theirs) return;
    if (mine->blocksCount() < theirs->blocksCount()) {
        RaceServices::CallHaptic(RaceServices::Haptic::NotificationWarning);
        RaceServices::PlaySound(RaceServices::Sound::Collide);
        Fall();
    } else {
        RaceServices::CallHaptic(RaceServices::Haptic::ImpactMedium);
        RaceServices::PlaySound(RaceServices::Sound::Collide);
        bot->Fall();
    }
}

void Player::StopMovement() {
    Character::StopMovement();
    // This also makes the body kinematic, so gravity and contacts no longer move a stopped player.
    if (RigidbodyTopDownMovement* mover = movement.Get()) mover->DisableMovement();
}

void Player::StartMovement() {
    Character::StartMovement();
    if (RigidbodyTopDownMovement* mover = movement.Get()) mover->EnableMovement();
}

}  // namespace Vorn
