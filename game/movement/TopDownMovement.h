#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/CharacterMover.h"
#include "game/movement/MoveSpeed.h"

#include <memory>

namespace Vorn {

// A joystick mover for an object carried by a kinematic character controller rather than a
// physics body: every frame it moves the controller along the normalized stick, pressed
// to the ground by a constant pull down, and turns toward the stick. The object's position
// is the bottom of the controller's capsule. Moving the object elsewhere moves the controller.
class TopDownMovement : public Engine::Component {
public:
    float moveSpeed = kDefaultMoveSpeed;
    float rotateSpeed = 1;
    Engine::CharacterMover::Settings controllerSettings;
    // The normalized stick direction applied in the current frame.
    Engine::Vec3 moveDirection{0, 0, 0};

    TopDownMovement() = default;
    // A copy builds its own controller when it is created.
    TopDownMovement(const TopDownMovement& other);

    bool IsMoving() const { return glm::length(moveDirection) > 0; }
    // Raw stick vector (Horizontal, 0, Vertical).
    Engine::Vec3 JoystickDirection() const;
    // Null until the component is created.
    Engine::CharacterMover* characterController() const { return _controller.get(); }

    void Serialize(Engine::Archive& a) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void Move(float deltaTime);
    Engine::Vec3 CapsuleCentre() const;

    std::unique_ptr<Engine::CharacterMover> _controller;
    Engine::Vec3 _placedAt{0, 0, 0};  // where this component last put the object
};

}  // namespace Vorn
