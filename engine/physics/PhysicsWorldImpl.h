#pragma once
// Private to engine/physics: the Bullet side of PhysicsWorld, shared with CharacterMover.

#include "engine/core/SlotPool.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriggerDispatcher.h"

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

inline btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

// Lets a pair into the broadphase only when it can matter: a dynamic body is involved, or a
// trigger meets anything that is not static. Kinematic-static pairs of solids never meet,
// but a kinematic racer still enters a static trigger.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct PhysicsWorld::Impl {
    struct Slot {
        std::unique_ptr<btRigidBody> body;
        std::unique_ptr<btCollisionShape> shape;  // what the body holds (maybe a compound)
        std::unique_ptr<btCollisionShape> inner;  // the offset child of a compound
        std::unique_ptr<btTriangleMesh> mesh;
        std::shared_ptr<const TriangleSoup> soup;
        std::uint64_t serial = 0;  // creation order, never reused: sorts event pairs
        bool enabled = true;
        bool inWorld = false;
        std::int32_t dynamicIndex = -1;  // in dynamicSlots, -1 when not there
        BodyType type = BodyType::Static;
        bool trigger = false;
        bool useGravity = true;
        bool freezeRotation = false;
        float mass = 1;
        std::uint64_t userId = 0;
    };

    struct Pair {
        std::uint64_t serialA, serialB;
        std::uint32_t slotA, slotB;
        friend bool operator<(const Pair& x, const Pair& y) {
            return x.serialA != y.serialA ? x.serialA < y.serialA : x.serialB < y.serialB;
        }
        friend bool operator==(const Pair& x, const Pair& y) {
            return x.serialA == y.serialA && x.serialB == y.serialB;
        }
    };

    Impl();
    ~Impl();

    Slot* Get(BodyHandle h, const char* op);
    const Slot* Get(BodyHandle h, const char* op) const;
    BodyHandle HandleOf(std::uint32_t slot) const { return slots.HandleAt(slot); }
    BodyHandle HandleOf(const btCollisionObject* o) const {
        return HandleOf(static_cast<std::uint32_t>(o->getUserIndex()));
    }
    void BuildShape(Slot& s, const CollisionShape& shape);
    // An awake body's bounds are refreshed by every step anyway; a sleeping or static one's only here.
    void Place(Slot& s, glm::vec3 position, glm::quat rotation, bool refreshBoundsNow);
    void ApplyType(Slot& s);
    void ApplyMass(Slot& s);
    void ApplyGravity(Slot& s);
    void AddToWorld(Slot& s);
    void RemoveFromWorld(std::uint32_t index);
    void ForgetPairs(std::uint32_t index);
    // Fills nextPairs with the touching pairs after a step, sorted.
    void CollectPairs();
    Pair MakePair(std::uint32_t slotA, std::uint32_t slotB, bool trigger) const;

    btDefaultCollisionConfiguration config;
    TriggerDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    PairFilter filter;

    SlotPool<Slot, BodyTag> slots;
    std::uint64_t nextSerial = 1;
    std::vector<Pair> triggerPairs, contactPairs;  // sorted, as of the last step
    std::vector<std::uint32_t> dynamicSlots;       // dynamic bodies in the world, any order
    std::vector<BodyHandle> movedBodies;           // dynamic bodies awake after the last step

    // Indexed by kind: 0 trigger pairs, 1 contact pairs. All reused from step to step.
    std::vector<Pair> nextPairs[2];
    std::vector<Pair> livePairs[2];
    // Pairs of two resting bodies in manifold order, and sorted: while the manifolds of
    // sleeping bodies stay as they were, the sort of the last step still holds.
    std::vector<Pair> restingSeen[2], restingNow[2], restingSorted[2];
    std::vector<PhysicsEvent> events;
};

}  // namespace Engine
