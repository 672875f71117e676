/*
 * Each frame Move takes the stick, moves the controller and copies the place it reached back to
 * the transform; then the object turns toward the stick. The controller is built on creation from
 * the serialized settings, and the methods that use it do nothing before that.
 */
#include "game/movement/TopDownMovement.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/movement/JoystickAxes.h"
#include "game/movement/TurnToward.h"

namespace Vorn {

using namespace Engine;

namespace {
// Keeps the controller on the ground: with the stick at rest it still sinks this much per unit of speed.
constexpr Vec3 kGroundPull{0, -2, 0};
}  // namespace

// The controller cannot be copied, being held by a unique_ptr; moveDirection and _placedAt start
// at their defaults.
TopDownMovement::TopDownMovement(const TopDownMovement& other)
    : Component(other),
      moveSpeed(other.moveSpeed),
      rotateSpeed(other.rotateSpeed),
      controllerSettings(other.controllerSettings) {}

Vec3 TopDownMovement::JoystickDirection() const { return {JoystickAxes::Horizontal(), 0, JoystickAxes::Vertical()}; }

void TopDownMovement::Serialize(Archive& a) {
    a("moveSpeed", moveSpeed)("rotateSpeed", rotateSpeed)("radius", controllerSettings.radius)(
        "height", controllerSettings.height)("stepHeight", controllerSettings.stepHeight)(
        "slopeLimit", controllerSettings.slopeLimit);
}

Vec3 TopDownMovement::CapsuleCentre() const {
    // With a height of 2 the centre lies 1 above the object's position.
    return transform().position() + Vec3(0, controllerSettings.height * 0.5f, 0);
}

void TopDownMovement::OnCreate() {
    _controller = std::make_unique<CharacterMover>(world().GetSystem<PhysicsSystem>().Physics(), controllerSettings,
                                                   CapsuleCentre());
    _placedAt = transform().position();
}

void TopDownMovement::OnEnable() {
    if (_controller) world().GetSystem<PhysicsSystem>().Physics().SetEnabled(_controller->Body(), true);
}

void TopDownMovement::OnDisable() {
    if (_controller) world().GetSystem<PhysicsSystem>().Physics().SetEnabled(_controller->Body(), false);
}

void TopDownMovement::OnFrame() {
    float dt = world().Time().deltaTime;
    // Cleared first, so IsMoving is false if Move returns early for lack of a controller.
    moveDirection = {0, 0, 0};
    Move(dt);
    TurnToward(transform(), JoystickDirection(), rotateSpeed * 100 * dt);
}

void TopDownMovement::Move(float deltaTime) {
    if (!_controller) return;
    // A position other than the last one written means something else moved the object. Without
    // this step the controller would carry it back to the old place.
    if (transform().position() != _placedAt) _controller->SetPosition(CapsuleCentre());
    Vec3 stick = JoystickDirection();
    // Normalizing a zero vector would give NaN. A nonzero stick of whatever length gives full
    // speed.
    moveDirection = glm::length(stick) > 0 ? glm::normalize(stick) : Vec3(0, 0, 0);
    // The pull is scaled by moveSpeed too: at 5 it is 10 units per second downward.
    _controller->Move((moveDirection + kGroundPull) * moveSpeed * deltaTime);
    _placedAt = _controller->Position() - Vec3(0, controllerSettings.height * 0.5f, 0);
    transform().SetPosition(_placedAt);
}

}  // namespace Vorn
