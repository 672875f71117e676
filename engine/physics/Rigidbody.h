#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {

class Archive;
class Collider;
class PhysicsSystem;

// Makes the first collider on its object a moving body: dynamic, or kinematic (moved by its
// transform). Velocities read zero while the object has no live collider.
class Rigidbody : public Component {
public:
    bool isKinematic = false;
    bool useGravity = true;
    bool freezeRotation = false;
    float mass = 1.0f;

    void SetKinematic(bool kinematic);
    void SetUseGravity(bool use);
    void SetFreezeRotation(bool freeze);

    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    Vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(Vec3 v);
    // Instant changes, independent of mass.
    void AddVelocityChange(Vec3 change);
    void AddAngularVelocityChange(Vec3 change);

    void Serialize(Archive& a) override;
    void OnEnable() override;
    void OnDisable() override;

    Collider* BodyCollider() const;

private:
    // Found on first use instead of on every call. The collider is held weakly, so one
    // destroyed is looked up again; the body is read from it each time, since a rebuild or a
    // new level's physics world gives it a new one. A copy finds its own.
    struct Lookup {
        PhysicsSystem* system = nullptr;
        Ref<Collider> collider;
        Lookup() = default;
        Lookup(const Lookup&) {}
        Lookup& operator=(const Lookup&) { return *this = Lookup(); }
        Lookup(Lookup&&) = default;
        Lookup& operator=(Lookup&&) = default;
    };
    PhysicsSystem* System() const;
    mutable Lookup _lookup;
};

}  // namespace Engine
