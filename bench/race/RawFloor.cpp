/*
 * Copies the live physics bodies and crowd agents of a race into bare Bullet and Detour objects
 * and times those alone. Measure looks up both systems in the world and hands each to its own
 * timer; an absent system leaves its sample at zero. Both timers read the race without stepping
 * it, run kSettle rounds off the clock, and return the mean seconds of kTimed rounds. The copies
 * die with the timer that made them.
 */
#include "bench/race/RawFloor.h"

#include "engine/core/World.h"
#include "engine/nav/DetourAgentParams.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshImpl.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorldImpl.h"

#include <DetourCrowd.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace Engine;
using Clock = std::chrono::steady_clock;

constexpr int kSettle = 2;
constexpr int kTimed = 5;

// Shapes stay owned by the race's world, which does not run meanwhile.
double TimeBullet(PhysicsWorld::Impl& ours) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld raw(&dispatcher, &broadphase, &solver, &config);
    raw.setGravity(ours.world->getGravity());
    raw.setForceUpdateAllAabbs(false);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (std::uint32_t i = 0; i < ours.slots.SlotCount(); ++i) {
        const PhysicsWorld::Impl::Slot& s = ours.slots[i];
        if (!ours.slots.IsLive(i) || !s.inWorld) continue;
        const btRigidBody& src = *s.body;
        // Bullet gives bodies that forces cannot move an inverse mass of 0, and mass 0 keeps the
        // copy that way; an inverse mass of 0.5 gives 2.
        const float mass = src.getInvMass() > 0 ? 1 / src.getInvMass() : 0;
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, s.shape.get(), src.getLocalInertia());
        info.m_startWorldTransform = src.getWorldTransform();
        info.m_friction = src.getFriction();
        info.m_restitution = src.getRestitution();
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(src.getCollisionFlags());
        body->setFlags(src.getFlags());
        body->setAngularFactor(src.getAngularFactor());
        const btBroadphaseProxy* proxy = src.getBroadphaseHandle();
        raw.addRigidBody(body.get(), proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask);
        // addRigidBody can overwrite a body's gravity with the world's and puts static bodies to
        // sleep, so gravity and activation state are copied after it.
        body->setGravity(src.getGravity());
        body->setLinearVelocity(src.getLinearVelocity());
        body->setAngularVelocity(src.getAngularVelocity());
        body->setActivationState(src.getActivationState());
        body->setDeactivationTime(src.getDeactivationTime());
        bodies.push_back(std::move(body));
    }
    auto step = [&] {
        // Zero maximum substeps makes Bullet advance exactly one step of the given length, with no
        // leftover time carried between calls.
        raw.stepSimulation(PhysicsWorld::kFixedStep, 0, PhysicsWorld::kFixedStep);
        int touching = 0;
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            // Counts a manifold once, at its first penetrating contact: distances 0.01, -0.002 and
            // -0.003 add one, not two.
            for (int c = 0; c < manifold->getNumContacts(); ++c)
                if (manifold->getContactPoint(c).getDistance() < 0) {
                    ++touching;
                    break;
                }
        }
        return touching;
    };
    for (int i = 0; i < kSettle; ++i) step();
    volatile int sink = 0;
    const auto start = Clock::now();
    for (int i = 0; i < kTimed; ++i) sink = sink + step();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count() / kTimed;
    // The bodies are declared after the world and so freed before it; they must leave it first or
    // it would hold dangling pointers.
    for (auto& b : bodies) raw.removeRigidBody(b.get());
    return seconds;
}

double TimeCrowd(World& world, NavSystem& nav, float dt) {
    if (!nav.Mesh().IsBuilt()) return 0;
    std::unique_ptr<dtCrowd, decltype(&dtFreeCrowd)> crowd(dtAllocCrowd(), &dtFreeCrowd);
    crowd->init(64, 1.0f, nav.Mesh().Internal()->mesh);
    const dtNavMeshQuery* query = crowd->getNavMeshQuery();
    for (NavMeshAgent* a : world.FindAll<NavMeshAgent>()) {
        const glm::vec3 p = a->transform().position();
        const dtCrowdAgentParams params = ToDetourAgentParams(a->CrowdParams());
        const int index = crowd->addAgent(&p.x, &params);
        // addAgent gives -1 once the 64 places are taken, and that agent is left out.
        if (index < 0) continue;
        const glm::vec3 v = a->velocity();
        dtCrowdAgent* agent = crowd->getEditableAgent(index);
        agent->vel[0] = v.x, agent->vel[1] = v.y, agent->vel[2] = v.z;
        if (!a->hasPath()) continue;
        const glm::vec3 target = a->destination();
        // ref stays 0 when no polygon lies near the target; requestMoveTarget then refuses, and
        // the agent stays in the crowd without a goal.
        dtPolyRef ref = 0;
        float nearest[3];
        query->findNearestPoly(&target.x, crowd->getQueryHalfExtents(), crowd->getFilter(0), &ref, nearest);
        crowd->requestMoveTarget(index, ref, nearest);
    }
    for (int i = 0; i < kSettle; ++i) crowd->update(dt, nullptr);
    const auto start = Clock::now();
    for (int i = 0; i < kTimed; ++i) crowd->update(dt, nullptr);
    return std::chrono::duration<double>(Clock::now() - start).count() / kTimed;
}

}  // namespace

// Bullet steps by its own fixed step whatever the frame length; only the crowd uses frameSeconds.
RawFloorSample RawFloor::Measure(World& world, float frameSeconds) {
    RawFloorSample sample;
    if (auto* physics = world.FindSystem<PhysicsSystem>())
        sample.stepSeconds = TimeBullet(physics->Physics().Internal());
    if (auto* nav = world.FindSystem<NavSystem>()) sample.updateSeconds = TimeCrowd(world, *nav, frameSeconds);
    return sample;
}
