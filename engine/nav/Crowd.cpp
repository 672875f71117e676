#include "engine/nav/Crowd.h"

#include "engine/core/Log.h"
#include "engine/core/SlotPool.h"
#include "engine/nav/DetourAgentParams.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshImpl.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr int kMaxCorners = 32;
// Detour's own arrival slows the agent ever more gently; this close counts as there.
constexpr float kArrivalEpsilon = 0.02f;
// Covers float rounding between the straight line and the summed path.
constexpr float kStraightLineSlack = 0.001f;

glm::vec3 V(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

struct Crowd::Impl {
    struct Agent {
        AgentParams params;
        bool enabled = true;
        int index = -1;  // in the dtCrowd, -1 when not in it
        glm::vec3 position{0};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 destination{0};
        bool hasDestination = false;
        bool arrived = false;
    };

    const NavMesh& mesh;
    int maxAgents;
    float maxRadius;
    dtCrowd* crowd = nullptr;
    std::uint32_t meshVersion = 0;
    SlotPool<Agent, AgentTag> agents;

    Impl(const NavMesh& m, int max, float radius) : mesh(m), maxAgents(max), maxRadius(radius) {}
    ~Impl() { dtFreeCrowd(crowd); }

    Agent* Get(AgentHandle h, const char* op) {
        if (!AcceptHandle(agents.Check(h), "Crowd", op, "agent")) return nullptr;
        return agents.Get(h);
    }
    const Agent* Get(AgentHandle h, const char* op) const { return const_cast<Impl*>(this)->Get(h, op); }

    const dtCrowdAgent* InCrowd(const Agent& a) const {
        return a.index >= 0 && crowd ? crowd->getAgent(a.index) : nullptr;
    }
    dtCrowdAgent* InCrowdEditable(const Agent& a) {
        return a.index >= 0 && crowd ? crowd->getEditableAgent(a.index) : nullptr;
    }

    // Follows mesh rebuilds: a new dtCrowd on the new mesh, agents put back with their goals.
    void Sync() {
        // A missing dtCrowd on a built mesh does not return here, so a failed init is tried again
        // at the next call.
        if (meshVersion == mesh.Version() && (crowd || !mesh.IsBuilt())) return;
        meshVersion = mesh.Version();
        // Positions live in the old dtCrowd and must be saved before it is freed.
        agents.ForEachLive([this](Agent& a) {
            if (const dtCrowdAgent* ag = InCrowd(a)) a.position = V(ag->npos);
        });
        dtFreeCrowd(crowd);
        crowd = nullptr;
        // Old indices mean nothing in a new dtCrowd, and Join skips an agent that still has one.
        agents.ForEachLive([](Agent& a) { a.index = -1; });
        if (!mesh.IsBuilt()) return;
        crowd = dtAllocCrowd();
        if (!crowd || !crowd->init(maxAgents, maxRadius, mesh.Internal()->mesh)) {
            Log::Error("Crowd: could not initialise DetourCrowd");
            dtFreeCrowd(crowd);
            crowd = nullptr;
            return;
        }
        agents.ForEachLive([this](Agent& a) {
            if (!a.enabled) return;
            Join(a);
            // Agents that already arrived are not sent again, so a rebuild does not set them
            // moving.
            if (a.hasDestination && !a.arrived) Request(a, a.destination);
        });
    }

    // Puts the agent in at its recorded position. When addAgent finds no slot the index stays
    // negative and the handle remains valid; a later rebuild or re-enabling tries again.
    void Join(Agent& a) {
        if (!crowd || a.index >= 0) return;
        dtCrowdAgentParams p = ToDetourAgentParams(a.params);
        a.index = crowd->addAgent(&a.position.x, &p);
        if (a.index < 0)
            Log::Warning("Crowd: no room for another agent (max {})", maxAgents);
        else
            a.position = V(crowd->getAgent(a.index)->npos);
    }

    // Saves the position first, so that Position() can still answer once the agent is out.
    void Leave(Agent& a) {
        if (const dtCrowdAgent* ag = InCrowd(a)) {
            a.position = V(ag->npos);
            crowd->removeAgent(a.index);
        }
        a.index = -1;
    }

    // Snaps the target to the nearest polygon within the query extents and stores that point, so
    // Destination() can differ from what was asked. The record changes only once Detour has taken
    // the request, so a failure leaves the earlier goal in place.
    bool Request(Agent& a, glm::vec3 target) {
        if (!InCrowd(a)) return false;
        dtPolyRef ref = 0;
        float nearest[3];
        crowd->getNavMeshQuery()->findNearestPoly(&target.x, crowd->getQueryHalfExtents(), crowd->getFilter(0), &ref,
                                                  nearest);
        if (!ref || !crowd->requestMoveTarget(a.index, ref, nearest)) return false;
        a.destination = V(nearest);
        a.hasDestination = true;
        a.arrived = false;
        return true;
    }

    // Sums the path corner by corner. From (0, 0, 0) over corners (3, 0, 0) and (3, 0, 4), the
    // latter the target, it gives 3 + 4 + 0 = 7, where the straight line is 5. Until Detour has a
    // valid path, after arrival, or outside the simulation, it is the straight line.
    float Remaining(const Agent& a) const {
        if (!a.hasDestination) return 0;
        const dtCrowdAgent* ag = InCrowd(a);
        if (!ag || a.arrived || ag->targetState != DT_CROWDAGENT_TARGET_VALID)
            return glm::distance(ag ? V(ag->npos) : a.position, a.destination);
        float verts[kMaxCorners * 3];
        unsigned char flags[kMaxCorners];
        dtPolyRef polys[kMaxCorners];
        auto& corridor = const_cast<dtPathCorridor&>(ag->corridor);
        int n = corridor.findCorners(verts, flags, polys, kMaxCorners, mesh.Internal()->query, crowd->getFilter(0));
        glm::vec3 at = V(ag->npos);
        float total = 0;
        for (int i = 0; i < n; ++i) {
            total += glm::distance(at, V(&verts[i * 3]));
            at = V(&verts[i * 3]);
        }
        // Adds nothing when the last corner is the target; past 32 corners the rest counts as a
        // straight line, which can be shorter than the real path.
        return total + glm::distance(at, V(corridor.getTarget()));
    }

    void Turn(Agent& a, glm::vec3 velocity, float dt) {
        glm::vec2 flat(velocity.x, velocity.z);
        if (glm::length(flat) < 0.1f) return;
        float goal = std::atan2(flat.x, flat.y);  // yaw that looks along +z at 0
        glm::vec3 forward = a.rotation * glm::vec3(0, 0, 1);
        float yaw = std::atan2(forward.x, forward.z);
        // Wraps the difference into -pi to pi, so the turn takes the short way: from -170 to 170
        // degrees it is -20, not 340.
        float diff = std::remainder(goal - yaw, 2 * glm::pi<float>());
        // angularSpeed is in degrees per second; 120 at a dt of 0.05 allows 6 degrees.
        float step = glm::radians(a.params.angularSpeed) * dt;
        yaw += std::clamp(diff, -step, step);
        // Built from yaw alone, so any pitch or roll set through SetRotation is gone.
        a.rotation = glm::angleAxis(yaw, glm::vec3(0, 1, 0));
    }
};

Crowd::Crowd(const NavMesh& mesh, int maxAgents, float maxAgentRadius)
    : _impl(std::make_unique<Impl>(mesh, maxAgents, maxAgentRadius)) {
    _impl->meshVersion = mesh.Version() - 1;  // forces the first Sync
}

Crowd::~Crowd() = default;

AgentHandle Crowd::Add(glm::vec3 position, const AgentParams& params, glm::quat rotation) {
    Impl& im = *_impl;
    im.Sync();
    const AgentHandle handle = im.agents.Add();
    Impl::Agent& a = im.agents[handle.index];
    a = Impl::Agent{};
    a.params = params;
    a.position = position;
    a.rotation = rotation;
    im.Join(a);
    return handle;
}

void Crowd::Remove(AgentHandle h) {
    Impl::Agent* a = _impl->Get(h, "Remove");
    if (!a) return;
    _impl->Leave(*a);
    _impl->agents.Free(h);
}

bool Crowd::IsValid(AgentHandle h) const { return _impl->agents.IsLive(h); }

void Crowd::SetParams(AgentHandle h, const AgentParams& params) {
    Impl::Agent* a = _impl->Get(h, "SetParams");
    if (!a) return;
    // Kept even outside the simulation, since Join reads it when the agent enters.
    a->params = params;
    if (_impl->InCrowd(*a)) {
        dtCrowdAgentParams p = ToDetourAgentParams(params);
        _impl->crowd->updateAgentParameters(a->index, &p);
    }
}

Crowd::AgentParams Crowd::Params(AgentHandle h) const {
    const Impl::Agent* a = _impl->Get(h, "Params");
    return a ? a->params : AgentParams{};
}

void Crowd::SetEnabled(AgentHandle h, bool enabled) {
    Impl::Agent* a = _impl->Get(h, "SetEnabled");
    if (!a || a->enabled == enabled) return;
    _impl->Sync();
    a->enabled = enabled;
    if (enabled) {
        _impl->Join(*a);
    } else {
        _impl->Leave(*a);
        // A re-enabled agent stands still until it gets a new destination.
        a->hasDestination = false;
    }
}

bool Crowd::IsEnabled(AgentHandle h) const {
    const Impl::Agent* a = _impl->Get(h, "IsEnabled");
    return a && a->enabled;
}

bool Crowd::SetDestination(AgentHandle h, glm::vec3 destination) {
    Impl::Agent* a = _impl->Get(h, "SetDestination");
    if (!a) return false;
    _impl->Sync();
    if (!a->enabled) {
        Log::Debug("Crowd::SetDestination: the agent is disabled");
        return false;
    }
    return _impl->Request(*a, destination);
}

void Crowd::ResetPath(AgentHandle h) {
    Impl::Agent* a = _impl->Get(h, "ResetPath");
    if (!a) return;
    a->hasDestination = false;
    a->arrived = false;
    if (_impl->InCrowd(*a)) _impl->crowd->resetMoveTarget(a->index);
}

bool Crowd::HasPath(AgentHandle h) const {
    const Impl::Agent* a = _impl->Get(h, "HasPath");
    return a && a->hasDestination;
}

glm::vec3 Crowd::Destination(AgentHandle h) const {
    const Impl::Agent* a = _impl->Get(h, "Destination");
    return a && a->hasDestination ? a->destination : glm::vec3(0);
}

float Crowd::RemainingDistance(AgentHandle h) const {
    const Impl::Agent* a = _impl->Get(h, "RemainingDistance");
    return a ? _impl->Remaining(*a) : 0.0f;
}

glm::vec3 Crowd::Velocity(AgentHandle h) const {
    const Impl::Agent* a = _impl->Get(h, "Velocity");
    const dtCrowdAgent* ag = a ? _impl->InCrowd(*a) : nullptr;
    return ag ? V(ag->vel) : glm::vec3(0);
}

void Crowd::SetVelocity(AgentHandle h, glm::vec3 velocity) {
    Impl::Agent* a = _impl->Get(h, "SetVelocity");
    // Detour's current, avoidance-adjusted and desired velocities all get the value, so none of
    // them keeps the old motion. Outside the simulation the call has no effect.
    if (dtCrowdAgent* ag = a ? _impl->InCrowdEditable(*a) : nullptr) {
        dtVcopy(ag->vel, &velocity.x);
        dtVcopy(ag->nvel, &velocity.x);
        dtVcopy(ag->dvel, &velocity.x);
    }
}

// Returns nvel, the velocity after obstacle avoidance, not dvel, which steering asks for before
// it.
glm::vec3 Crowd::DesiredVelocity(AgentHandle h) const {
    const Impl::Agent* a = _impl->Get(h, "DesiredVelocity");
    const dtCrowdAgent* ag = a ? _impl->InCrowd(*a) : nullptr;
    return ag ? V(ag->nvel) : glm::vec3(0);
}

glm::vec3 Crowd::Position(AgentHandle h) const {
    const Impl::Agent* a = _impl->Get(h, "Position");
    if (!a) return glm::vec3(0);
    const dtCrowdAgent* ag = _impl->InCrowd(*a);
    return ag ? V(ag->npos) : a->position;
}

bool Crowd::Warp(AgentHandle h, glm::vec3 position) {
    Impl::Agent* a = _impl->Get(h, "Warp");
    if (!a) return false;
    Impl& im = *_impl;
    im.Sync();
    a->hasDestination = false;
    a->arrived = false;
    // Without a simulation the point is kept unsnapped for a later Join, and false says it was not
    // matched to the mesh.
    if (!im.crowd) {
        a->position = position;
        return false;
    }
    dtPolyRef ref = 0;
    float nearest[3];
    im.crowd->getNavMeshQuery()->findNearestPoly(&position.x, im.crowd->getQueryHalfExtents(), im.crowd->getFilter(0),
                                                 &ref, nearest);
    if (!ref) return false;
    // Read before Leave, which resets the index. Leaving and joining again gives the agent a fresh
    // corridor at the new place; a disabled one only has its position changed.
    bool wasIn = a->index >= 0;
    im.Leave(*a);
    a->position = V(nearest);
    if (wasIn) im.Join(*a);
    return true;
}

glm::quat Crowd::Rotation(AgentHandle h) const {
    const Impl::Agent* a = _impl->Get(h, "Rotation");
    return a ? a->rotation : glm::quat(1, 0, 0, 0);
}

void Crowd::SetRotation(AgentHandle h, glm::quat rotation) {
    if (Impl::Agent* a = _impl->Get(h, "SetRotation")) a->rotation = rotation;
}

void Crowd::Update(float dt) {
    Impl& im = *_impl;
    im.Sync();
    if (!im.crowd || dt <= 0) return;
    im.crowd->update(dt, nullptr);
    im.agents.ForEachLive([&im, dt](Impl::Agent& a) {
        const dtCrowdAgent* ag = im.InCrowd(a);
        if (!ag) return;
        a.position = V(ag->npos);
        // Dropping the goal makes HasPath false, which tells callers that the path request failed.
        if (a.hasDestination && ag->targetState == DT_CROWDAGENT_TARGET_FAILED) a.hasDestination = false;
        const float arrival = std::max(a.params.stoppingDistance, kArrivalEpsilon);
        // The path is never shorter than the straight line, so the corner walk is for the last metres.
        if (a.hasDestination && !a.arrived && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
            glm::distance(V(ag->npos), V(ag->corridor.getTarget())) <= arrival + kStraightLineSlack &&
            im.Remaining(a) <= arrival) {
            a.arrived = true;
            // Ends the steering but keeps hasDestination, so HasPath still holds after arrival and
            // Remaining falls back to the straight line.
            im.crowd->resetMoveTarget(a.index);
        }
        im.Turn(a, V(ag->vel), dt);
    });
}

}  // namespace Engine
