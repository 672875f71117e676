#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Vorn {

class Animator;

// Drives a racer's animation parameters ("MoveSpeed", "Fall", "Happy", "Sad", "Sad2") and
// turns the racer into a ragdoll.
class CharacterAnimatorController : public Engine::Component {
public:
    void OnCreate() override;

    // Skipped when the racer has no animator; the other operations need one.
    void UpdateMoveState(float moveSpeed);
    void ChangeFallState(bool isFallen);
    void HappyEmotion();
    void SadEmotion();
    void Sad2Emotion();
    void EnableRagdoll();

    Animator* GetAnimator() const;

private:
    void Fire(const char* trigger);

    Engine::Ref<Animator> animator;
};

}  // namespace Vorn
