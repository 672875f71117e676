#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/movement/MoveSpeed.h"

namespace Engine {
class Rigidbody;
}

namespace Vorn {

// The player's mover: joystick to horizontal body velocity each physics step, turning
// toward the stick each frame. Gravity keeps the vertical velocity.
class RigidbodyTopDownMovement : public Engine::Component {
public:
    float moveSpeed = kDefaultMoveSpeed;
    float rotateSpeed = 10;
    Engine::Ref<Engine::Rigidbody> rb;
    bool movementEnabled = true;

    // Raw stick vector (Horizontal, 0, Vertical), read fresh on every access.
    Engine::Vec3 MoveDirection() const;

    void Serialize(Engine::Archive& a) override;
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnFrame() override;

    void DisableMovement();
    void EnableMovement();
};

}  // namespace Vorn
