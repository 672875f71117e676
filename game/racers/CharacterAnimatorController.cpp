/*
 * Passes move speed, falls and emotions on to an animator found once, on creation, on the racer or
 * its children. These calls do nothing when there is none. The ragdoll takes the opposite path: it
 * turns the animator off and gives the limbs to physics.
 */
#include "game/racers/CharacterAnimatorController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/movement/Animator.h"

namespace Vorn {

using namespace Engine;

void CharacterAnimatorController::OnCreate() { animator = GetComponentInChildren<Animator>(); }

Animator* CharacterAnimatorController::GetAnimator() const { return animator.Get(); }

void CharacterAnimatorController::UpdateMoveState(float moveSpeed) {
    if (Animator* a = animator.Get()) a->SetFloat("MoveSpeed", moveSpeed);
}

void CharacterAnimatorController::ChangeFallState(bool isFallen) {
    if (Animator* a = animator.Get()) a->SetBool("Fall", isFallen);
}

void CharacterAnimatorController::Fire(const char* trigger) {
    if (Animator* a = animator.Get()) a->SetTrigger(trigger);
}

void CharacterAnimatorController::HappyEmotion() { Fire("Happy"); }
void CharacterAnimatorController::SadEmotion() { Fire("Sad"); }
void CharacterAnimatorController::Sad2Emotion() { Fire("Sad2"); }

void CharacterAnimatorController::EnableRagdoll() {
    // Switched off before the limbs are released, so that animation and physics do not both pose
    // them.
    if (Animator* a = animator.Get()) a->SetEnabled(false);
    for (Rigidbody* body : GetComponentsInChildren<Rigidbody>()) {
        // The search also returns a body on the racer's own object; it is skipped, so its
        // kinematic state and collider stay as they were.
        if (&body->gameObject() == &gameObject()) continue;
        body->SetKinematic(false);
        // A limb without a collider still becomes dynamic.
        if (Collider* limb = body->gameObject().GetComponent<Collider>()) limb->SetEnabled(true);
    }
}

}  // namespace Vorn
