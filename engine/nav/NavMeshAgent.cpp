/*
 * Passes a component's movement calls to its agent in the NavSystem's crowd through a handle.
 * Enabling registers the agent and disabling removes it; without a live agent, queries return zero
 * or false and commands do nothing. The walking itself is done by the NavSystem, which reads the
 * public fields and writes the transform.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Archive.h"
#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"

namespace Engine {

Crowd::AgentParams NavMeshAgent::CrowdParams() const {
    Crowd::AgentParams p;
    p.radius = radius;
    p.height = height;
    p.speed = speed;
    p.acceleration = acceleration;
    p.angularSpeed = angularSpeed;
    p.stoppingDistance = stoppingDistance;
    p.avoidance = avoidance;
    return p;
}

// Leaves _agent out: a copied handle would pass Register's validity test, so the copy would share
// the original's crowd agent and not be listed itself.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& o)
    : Component(o),
      speed(o.speed),
      acceleration(o.acceleration),
      angularSpeed(o.angularSpeed),
      stoppingDistance(o.stoppingDistance),
      radius(o.radius),
      height(o.height),
      updateRotation(o.updateRotation),
      avoidance(o.avoidance) {}

namespace {
// Null without a NavSystem or with a handle the crowd rejects. Testing here spares callers the
// crowd's stale-handle warning.
Crowd* CrowdOf(const NavMeshAgent& a, AgentHandle h) {
    auto* nav = a.world().FindSystem<NavSystem>();
    return nav && nav->GetCrowd().IsValid(h) ? &nav->GetCrowd() : nullptr;
}
}  // namespace

bool NavMeshAgent::SetDestination(Vec3 target) {
    Crowd* c = CrowdOf(*this, _agent);
    return c && c->SetDestination(_agent, target);
}

void NavMeshAgent::ResetPath() {
    if (Crowd* c = CrowdOf(*this, _agent)) c->ResetPath(_agent);
}

bool NavMeshAgent::hasPath() const {
    Crowd* c = CrowdOf(*this, _agent);
    return c && c->HasPath(_agent);
}

Vec3 NavMeshAgent::destination() const {
    Crowd* c = CrowdOf(*this, _agent);
    return c ? c->Destination(_agent) : Vec3(0);
}

float NavMeshAgent::remainingDistance() const {
    Crowd* c = CrowdOf(*this, _agent);
    return c ? c->RemainingDistance(_agent) : 0.0f;
}

Vec3 NavMeshAgent::velocity() const {
    Crowd* c = CrowdOf(*this, _agent);
    return c ? c->Velocity(_agent) : Vec3(0);
}

void NavMeshAgent::SetVelocity(Vec3 v) {
    if (Crowd* c = CrowdOf(*this, _agent)) c->SetVelocity(_agent, v);
}

Vec3 NavMeshAgent::desiredVelocity() const {
    Crowd* c = CrowdOf(*this, _agent);
    return c ? c->DesiredVelocity(_agent) : Vec3(0);
}

bool NavMeshAgent::Warp(Vec3 position) {
    Crowd* c = CrowdOf(*this, _agent);
    if (!c || !c->Warp(_agent, position)) return false;
    // The crowd puts the agent on the closest mesh point, so the transform takes that rather than
    // the point asked for.
    transform().SetPosition(c->Position(_agent));
    return true;
}

// The handle is not stored, since it means something only to the running crowd.
void NavMeshAgent::Serialize(Archive& a) {
    a("speed", speed)("acceleration", acceleration)("angularSpeed", angularSpeed)("stoppingDistance", stoppingDistance)(
        "radius", radius)("height", height)("updateRotation", updateRotation)("avoidance", avoidance);
}

void NavMeshAgent::OnEnable() { world().GetSystem<NavSystem>().Register(*this); }

void NavMeshAgent::OnDisable() {
    if (auto* nav = world().FindSystem<NavSystem>()) nav->Unregister(*this);
}

void NavMeshAgent::OnDestroy() { OnDisable(); }

}  // namespace Engine
