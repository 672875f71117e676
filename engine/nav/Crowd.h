#pragma once

#include "engine/nav/AgentHandle.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>

namespace Engine {

class NavMesh;

// Agents walking a NavMesh with DetourCrowd: steering, avoidance, arrival. When the mesh is
// rebuilt, enabled agents are put back on the new one where they stood and keep their goals.
// Operations on an empty handle log a warning and do nothing; a stale handle or another
// crowd's is a bug that stops a build with asserts (AcceptHandle).
class Crowd {
public:
    struct AgentParams {
        float radius = 0.5f;
        float height = 2.0f;
        float speed = 3.5f;         // top speed, units per second
        float acceleration = 8.0f;  // units per second squared
        float angularSpeed = 120;   // degrees per second; turns the facing only
        float stoppingDistance = 0;
        bool avoidance = true;
    };

    explicit Crowd(const NavMesh& mesh, int maxAgents = 64, float maxAgentRadius = 1.0f);
    ~Crowd();
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    // The agent starts at the closest point of the mesh near `position`, facing `rotation`.
    AgentHandle Add(glm::vec3 position, const AgentParams& params, glm::quat rotation = glm::quat(1, 0, 0, 0));
    void Remove(AgentHandle agent);
    bool IsValid(AgentHandle agent) const;
    void SetParams(AgentHandle agent, const AgentParams& params);
    AgentParams Params(AgentHandle agent) const;

    // A disabled agent stands still, has no path and takes no destination.
    void SetEnabled(AgentHandle agent, bool enabled);
    bool IsEnabled(AgentHandle agent) const;

    // False when the agent is disabled or the point is not near the mesh.
    bool SetDestination(AgentHandle agent, glm::vec3 destination);
    void ResetPath(AgentHandle agent);
    bool HasPath(AgentHandle agent) const;
    glm::vec3 Destination(AgentHandle agent) const;
    // Along the path still to walk; 0 without a path.
    float RemainingDistance(AgentHandle agent) const;

    glm::vec3 Velocity(AgentHandle agent) const;
    // Replaces the current velocity at once; steering goes on from it on the next update.
    void SetVelocity(AgentHandle agent, glm::vec3 velocity);
    glm::vec3 DesiredVelocity(AgentHandle agent) const;

    glm::vec3 Position(AgentHandle agent) const;
    // Moves the agent to the closest mesh point near `position` and drops its path.
    bool Warp(AgentHandle agent, glm::vec3 position);
    glm::quat Rotation(AgentHandle agent) const;
    void SetRotation(AgentHandle agent, glm::quat rotation);

    void Update(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
