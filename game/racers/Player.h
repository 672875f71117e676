#pragma once

#include "game/racers/Character.h"

namespace Vorn {

class RigidbodyTopDownMovement;

// The user's racer. It decides every collision with a bot: fewer blocks falls, ties go
// against the bot. Its stack changes give haptic and sound feedback, once per operation.
class Player : public Character {
public:
    void OnCreate() override;
    void OnBeforeFirstFrame() override;
    void OnFrame() override;
    void OnContact(Engine::Collider& other) override;

    void StopMovement() override;
    void StartMovement() override;

    RigidbodyTopDownMovement* Movement() const;

private:
    void BlockImpact();

    Engine::Ref<RigidbodyTopDownMovement> movement;
};

}  // namespace Vorn
