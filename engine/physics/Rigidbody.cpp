#include "engine/physics/Rigidbody.h"

#include "engine/core/Archive.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

namespace Engine {

namespace {

// The body of the rigidbody's collider, or none (no system yet, no live collider).
BodyHandle BodyOf(Collider* c, PhysicsSystem* system, PhysicsWorld*& physics) {
    physics = system ? &system->Physics() : nullptr;
    return physics && c && physics->IsValid(c->Body()) ? c->Body() : BodyHandle{};
}

}  // namespace

PhysicsSystem* Rigidbody::System() const {
    if (!_lookup.system) _lookup.system = world().FindSystem<PhysicsSystem>();
    return _lookup.system;
}

Collider* Rigidbody::BodyCollider() const {
    Collider* c = _lookup.collider.Get();
    if (!c) {
        c = GetComponent<Collider>();
        _lookup.collider = c;
    }
    return c;
}

void Rigidbody::SetKinematic(bool kinematic) {
    isKinematic = kinematic;
    if (PhysicsSystem* system = System()) system->RefreshObject(gameObject());
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity = use;
    PhysicsWorld* p;
    if (BodyHandle b = BodyOf(BodyCollider(), System(), p)) p->SetUseGravity(b, use);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    freezeRotation = freeze;
    PhysicsWorld* p;
    if (BodyHandle b = BodyOf(BodyCollider(), System(), p)) p->SetFreezeRotation(b, freeze);
}

Vec3 Rigidbody::velocity() const {
    PhysicsWorld* p;
    BodyHandle b = BodyOf(BodyCollider(), System(), p);
    return b ? p->Velocity(b) : Vec3(0);
}

void Rigidbody::SetVelocity(Vec3 v) {
    PhysicsWorld* p;
    if (BodyHandle b = BodyOf(BodyCollider(), System(), p)) p->SetVelocity(b, v);
}

Vec3 Rigidbody::angularVelocity() const {
    PhysicsWorld* p;
    BodyHandle b = BodyOf(BodyCollider(), System(), p);
    return b ? p->AngularVelocity(b) : Vec3(0);
}

void Rigidbody::SetAngularVelocity(Vec3 v) {
    PhysicsWorld* p;
    if (BodyHandle b = BodyOf(BodyCollider(), System(), p)) p->SetAngularVelocity(b, v);
}

void Rigidbody::AddVelocityChange(Vec3 change) {
    PhysicsWorld* p;
    if (BodyHandle b = BodyOf(BodyCollider(), System(), p)) p->AddVelocityChange(b, change);
}

void Rigidbody::AddAngularVelocityChange(Vec3 change) {
    PhysicsWorld* p;
    if (BodyHandle b = BodyOf(BodyCollider(), System(), p)) p->AddAngularVelocityChange(b, change);
}

void Rigidbody::Serialize(Archive& a) {
    // Saves settings only; velocities are not part of the saved state.
    a("isKinematic", isKinematic)("useGravity", useGravity)("freezeRotation", freezeRotation)("mass", mass);
}

void Rigidbody::OnEnable() { world().GetSystem<PhysicsSystem>().RefreshObject(gameObject()); }

void Rigidbody::OnDisable() {
    if (PhysicsSystem* system = System()) system->RefreshObject(gameObject());
}

}  // namespace Engine
