/*
 * Drives a physics body from the joystick: the physics step writes its velocity, the frame turns
 * the object, and both read the stick anew. One flag gates both, and switching it also switches
 * the body between kinematic and dynamic.
 */
#include "game/movement/RigidbodyTopDownMovement.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/movement/JoystickAxes.h"
#include "game/movement/TurnToward.h"

namespace Vorn {

using namespace Engine;

Vec3 RigidbodyTopDownMovement::MoveDirection() const {
    return {JoystickAxes::Horizontal(), 0, JoystickAxes::Vertical()};
}

void RigidbodyTopDownMovement::Serialize(Archive& a) {
    a("moveSpeed", moveSpeed)("rotateSpeed", rotateSpeed)("movementEnabled", movementEnabled);
}

void RigidbodyTopDownMovement::OnCreate() { rb = GetComponent<Rigidbody>(); }

void RigidbodyTopDownMovement::OnPhysicsStep() {
    Rigidbody* body = rb.Get();
    if (!movementEnabled || !body) return;
    Vec3 d = MoveDirection();
    // The stick is not normalized, so a lighter push is slower: 0.5 at moveSpeed 2 gives 1 unit
    // per second.
    body->SetVelocity({d.x * moveSpeed, body->velocity().y, d.z * moveSpeed});
}

void RigidbodyTopDownMovement::OnFrame() {
    if (!movementEnabled) return;
    // rotateSpeed 10 allows 1000 degrees per second, so at most 20 in a frame of 0.02 s.
    TurnToward(transform(), MoveDirection(), rotateSpeed * 100 * world().Time().deltaTime);
}

void RigidbodyTopDownMovement::DisableMovement() {
    if (Rigidbody* body = rb.Get()) body->SetKinematic(true);
    movementEnabled = false;
}

void RigidbodyTopDownMovement::EnableMovement() {
    if (Rigidbody* body = rb.Get()) body->SetKinematic(false);
    movementEnabled = true;
}

}  // namespace Vorn
