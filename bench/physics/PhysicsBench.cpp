// One fixed step of a race-sized world through PhysicsWorld, next to raw Bullet building the
// same world with the same broadphase settings.
#include "bench/physics/RaceLevel.h"
#include "engine/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace Engine;

constexpr int kRacers = 4;
constexpr int kBlocks = 300;
constexpr int kTriggers = 40;
constexpr float kStep = PhysicsWorld::kFixedStep;
constexpr int kSettleSteps = 200;

// Blocks sit on the four islands in a grid that leaves a lane round each island's rim free.
glm::vec3 BlockPosition(int i) {
    // Blocks go to the islands in turn, 75 each, in rows of ten. Block 299 is cell 74 on island 3:
    // column 4, row 7, so x is -0.5 and z is 3.9 from the centre.
    const int island = i % 4, cell = i / 4;
    return RaceLevel::IslandTop(island) + glm::vec3(-4.5f + (cell % 10), 0.5f, -4.5f + (cell / 10) * 1.2f);
}

// Checkpoint volumes round the islands' rims and along the bridges.
glm::vec3 TriggerPosition(int i) {
    // Ten volumes per island; 0.628 is about a tenth of a full turn, which spaces them evenly on a
    // circle of radius 6.5.
    const int island = i % 4;
    const float angle = static_cast<float>(i / 4) * 0.628f;
    return RaceLevel::IslandTop(island) + glm::vec3(6.5f * std::cos(angle), 1.0f, 6.5f * std::sin(angle));
}

// Racers run laps round their island's rim, through the checkpoints.
glm::vec3 RacerStart(int i) { return RaceLevel::IslandTop(i) + glm::vec3(6.5f, 1.0f, 0.0f); }

// Turns the outward direction by a quarter turn to get a tangent and runs along it at speed 6. At
// RacerStart the outward direction is (1, 0, 0), so the result is (0, vy, 6). The position must
// not lie on the island's vertical axis, where there is no direction to normalize.
glm::vec3 RacerVelocity(glm::vec3 position, int i, float vy) {
    const glm::vec3 c = RaceLevel::IslandTop(i);
    const glm::vec3 r = glm::normalize(glm::vec3(position.x - c.x, 0, position.z - c.z));
    return glm::vec3(-r.z, 0, r.x) * 6.0f + glm::vec3(0, vy, 0);
}

void BM_OurStep(benchmark::State& state) {
    PhysicsWorld world;
    for (const RaceLevel::Box& b : RaceLevel::Boxes()) {
        BodyDesc d;
        d.shape = CollisionShape::Box(b.halfExtents);
        d.position = b.centre;
        world.CreateBody(d);
    }
    for (int i = 0; i < kBlocks; ++i) {
        BodyDesc d;
        d.shape = CollisionShape::Box(glm::vec3(0.4f));
        d.type = BodyType::Dynamic;
        d.position = BlockPosition(i);
        world.CreateBody(d);
    }
    for (int i = 0; i < kTriggers; ++i) {
        BodyDesc d;
        d.shape = CollisionShape::Box({1.0f, 1.0f, 1.0f});
        d.isTrigger = true;
        d.position = TriggerPosition(i);
        world.CreateBody(d);
    }
    std::vector<BodyHandle> racers;
    for (int i = 0; i < kRacers; ++i) {
        BodyDesc d;
        d.shape = CollisionShape::Capsule(0.4f, 1.8f);
        d.type = BodyType::Dynamic;
        d.freezeRotation = true;
        d.position = RacerStart(i);
        racers.push_back(world.CreateBody(d));
    }
    // Velocities are set anew before each step, since contacts change them; the vertical part is
    // read back from the body so that gravity still acts. The result is the number of events the
    // step returned.
    auto step = [&] {
        for (int i = 0; i < kRacers; ++i)
            world.SetVelocity(racers[i], RacerVelocity(world.Position(racers[i]), i, world.Velocity(racers[i]).y));
        return world.Step(kStep).size();
    };
    // Blocks start 0.1 above the ground, 0.5 up with a half height of 0.4, so they get untimed
    // steps to land first.
    for (int i = 0; i < kSettleSteps; ++i) step();
    std::size_t events = 0;
    for (auto _ : state) events += step();
    state.counters["events_per_step"] = static_cast<double>(events) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OurStep)->Unit(benchmark::kMicrosecond);

// Member order matters: the world points at the four parts declared before it, and bodies point at
// shapes. Destruction runs in reverse, so each goes before what it points at.
struct RawWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    RawWorld() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
    }
    ~RawWorld() {
        // Bodies leave the world while it still exists; their owners are destroyed only after
        // this.
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    // Mass 0 makes a static body in Bullet and needs no inertia. The vectors own shape and body,
    // and the returned pointer survives their growth because only the owning pointers move.
    btRigidBody* Add(std::unique_ptr<btCollisionShape> shape, glm::vec3 p, float mass, int flags = 0) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        // With no motion state given, the body takes its starting place from this transform.
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
        info.m_friction = 0.5f;
        auto body = std::make_unique<btRigidBody>(info);
        // Added to the flags the body already has, so a static body stays marked as static.
        body->setCollisionFlags(body->getCollisionFlags() | flags);
        world.addRigidBody(body.get());
        shapes.push_back(std::move(shape));
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }
};

void BM_RawBulletStep(benchmark::State& state) {
    RawWorld raw;
    for (const RaceLevel::Box& b : RaceLevel::Boxes())
        raw.Add(std::make_unique<btBoxShape>(btVector3(b.halfExtents.x, b.halfExtents.y, b.halfExtents.z)), b.centre,
                0);
    for (int i = 0; i < kBlocks; ++i)
        raw.Add(std::make_unique<btBoxShape>(btVector3(0.4f, 0.4f, 0.4f)), BlockPosition(i), 1);
    for (int i = 0; i < kTriggers; ++i)
        raw.Add(std::make_unique<btBoxShape>(btVector3(1, 1, 1)), TriggerPosition(i), 0,
                btCollisionObject::CF_NO_CONTACT_RESPONSE);
    std::vector<btRigidBody*> racers;
    for (int i = 0; i < kRacers; ++i) {
        // Bullet's capsule height leaves out the round ends: 1.0 plus twice 0.4 gives the 1.8
        // passed to Capsule in BM_OurStep.
        btRigidBody* r = raw.Add(std::make_unique<btCapsuleShape>(0.4f, 1.0f), RacerStart(i), 1);
        r->setAngularFactor(0);
        // Setting a velocity does not wake a sleeping Bullet body, so racers are kept from falling
        // asleep.
        r->setActivationState(DISABLE_DEACTIVATION);
        racers.push_back(r);
    }
    // The least a user of raw Bullet does to learn of trigger overlaps: walk the manifolds.
    auto step = [&] {
        for (int i = 0; i < kRacers; ++i) {
            const btVector3& o = racers[i]->getWorldTransform().getOrigin();
            glm::vec3 v = RacerVelocity({o.x(), o.y(), o.z()}, i, racers[i]->getLinearVelocity().y());
            racers[i]->setLinearVelocity(btVector3(v.x, v.y, v.z));
        }
        // With zero substeps allowed, Bullet advances once by exactly the time given and does not
        // accumulate a remainder.
        raw.world.stepSimulation(kStep, 0, kStep);
        std::size_t touching = 0;
        for (int m = 0; m < raw.dispatcher.getNumManifolds(); ++m) {
            const btPersistentManifold* manifold = raw.dispatcher.getManifoldByIndexInternal(m);
            // A manifold can exist with no touching points. A pair counts once, at its first point
            // with negative distance, whether or not a trigger is part of it.
            for (int c = 0; c < manifold->getNumContacts(); ++c)
                if (manifold->getContactPoint(c).getDistance() < 0) {
                    ++touching;
                    break;
                }
        }
        return touching;
    };
    for (int i = 0; i < kSettleSteps; ++i) step();
    std::size_t touching = 0;
    for (auto _ : state) touching += step();
    state.counters["touching_pairs"] = static_cast<double>(touching) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RawBulletStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
