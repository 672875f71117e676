#pragma once

#include "engine/physics/BodyDesc.h"
#include "engine/physics/BodyHandle.h"
#include "engine/physics/PhysicsEvent.h"
#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace Engine {

// Rigid bodies, trigger volumes and their events over one Bullet world.
// Operations on an empty handle log a warning and do nothing (getters return zero values); a
// stale handle or another world's is a bug that stops a build with asserts (AcceptHandle).
class PhysicsWorld {
public:
    static constexpr float kFixedStep = 1.0f / 50.0f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void SetGravity(glm::vec3 gravity);
    glm::vec3 Gravity() const;

    BodyHandle CreateBody(const BodyDesc& desc);
    void DestroyBody(BodyHandle body);
    bool IsValid(BodyHandle body) const;
    std::size_t BodyCount() const;

    // A disabled body leaves the world: it collides with nothing and its pairs end silently.
    void SetEnabled(BodyHandle body, bool enabled);
    bool IsEnabled(BodyHandle body) const;
    void SetType(BodyHandle body, BodyType type);
    BodyType Type(BodyHandle body) const;
    void SetKinematic(BodyHandle body, bool kinematic);  // false: dynamic
    bool IsKinematic(BodyHandle body) const;
    void SetTrigger(BodyHandle body, bool trigger);
    bool IsTrigger(BodyHandle body) const;
    void SetShape(BodyHandle body, const CollisionShape& shape);

    glm::vec3 Position(BodyHandle body) const;
    glm::quat Rotation(BodyHandle body) const;
    // Kinematic bodies moved this way each step get the matching velocity, push dynamic
    // bodies and raise trigger events like any moving body.
    void SetPose(BodyHandle body, glm::vec3 position, glm::quat rotation);
    // As SetPose for a pose the next step starts from: that step refreshes the body's bounds,
    // so queries before it still see the old ones.
    void StagePose(BodyHandle body, glm::vec3 position, glm::quat rotation);
    void SetPosition(BodyHandle body, glm::vec3 position);
    void SetRotation(BodyHandle body, glm::quat rotation);

    glm::vec3 Velocity(BodyHandle body) const;
    void SetVelocity(BodyHandle body, glm::vec3 velocity);
    glm::vec3 AngularVelocity(BodyHandle body) const;  // radians per second
    void SetAngularVelocity(BodyHandle body, glm::vec3 velocity);
    // Instant changes, independent of mass and inertia.
    void AddVelocityChange(BodyHandle body, glm::vec3 change);
    void AddAngularVelocityChange(BodyHandle body, glm::vec3 change);

    void SetUseGravity(BodyHandle body, bool useGravity);
    bool UsesGravity(BodyHandle body) const;
    void SetFreezeRotation(BodyHandle body, bool freeze);
    bool FreezesRotation(BodyHandle body) const;
    void SetMass(BodyHandle body, float mass);
    void SetFriction(BodyHandle body, float friction);
    float Friction(BodyHandle body) const;
    void SetUserId(BodyHandle body, std::uint64_t id);
    std::uint64_t UserId(BodyHandle body) const;
    bool IsSleeping(BodyHandle body) const;
    void WakeUp(BodyHandle body);

    // Closest solid body hit by the segment; triggers and disabled bodies are not seen.
    std::optional<RaycastHit> Raycast(glm::vec3 from, glm::vec3 to, BodyHandle ignore = {}) const;

    // One fixed step, then the pair changes it saw. The array stays valid until the next step.
    const std::vector<PhysicsEvent>& Step(float dt = kFixedStep);
    const std::vector<PhysicsEvent>& LastEvents() const;
    // Dynamic bodies awake after the last step (the only ones it moved), in creation order.
    const std::vector<BodyHandle>& MovedBodies() const;

    struct Impl;
    Impl& Internal() { return *_impl; }

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
