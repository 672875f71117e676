#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/AgentHandle.h"
#include "engine/nav/Crowd.h"

namespace Engine {

class Archive;

// Walks its object along the level's navigation mesh; the NavSystem moves the transform
// (and so any kinematic body on it) after the frame hooks. A disabled agent stands still,
// has no path and takes no destination.
class NavMeshAgent : public Component {
public:
    // The crowd parameters these fields stand for.
    Crowd::AgentParams CrowdParams() const;
    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;  // degrees per second
    float stoppingDistance = 0;
    float radius = 0.5f;
    float height = 2.0f;
    bool updateRotation = true;
    bool avoidance = true;

    NavMeshAgent() = default;
    NavMeshAgent(const NavMeshAgent& other);

    bool SetDestination(Vec3 target);
    void ResetPath();
    bool hasPath() const;
    Vec3 destination() const;
    float remainingDistance() const;
    Vec3 velocity() const;
    void SetVelocity(Vec3 v);  // zero stops at once; steering resumes next frame
    Vec3 desiredVelocity() const;
    bool Warp(Vec3 position);

    void Serialize(Archive& a) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavSystem;
    AgentHandle _agent;
};

}  // namespace Engine
