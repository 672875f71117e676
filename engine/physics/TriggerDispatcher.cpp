/*
 * Sorts the broadphase pairs Bullet hands over during a dispatch. Pairs of two solids go to
 * Bullet's default callback; pairs with a trigger get a plain overlap test where both shapes are
 * convex, and land in the touching or resting list. The lists only grow during a dispatch, so
 * ClearPairs has to run before the next one for them to describe that dispatch alone.
 */
#include "engine/physics/TriggerDispatcher.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace Engine {

namespace {

// The one convex shape a body collides as, with its world pose: a compound holds a single
// offset child here.
bool ConvexOf(const btCollisionObject& o, const btConvexShape*& shape, btTransform& pose) {
    const btCollisionShape* s = o.getCollisionShape();
    pose = o.getWorldTransform();
    if (s->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(s);
        if (compound->getNumChildShapes() != 1) return false;
        // The child's offset is in the body's space, so it multiplies on the right of the world
        // pose.
        pose = pose * compound->getChildTransform(0);
        s = compound->getChildShape(0);
    }
    if (!s->isConvex()) return false;
    shape = static_cast<const btConvexShape*>(s);
    return true;
}

// Bullet's default user index of -1 would come out as 4294967295.
std::uint32_t Slot(const btCollisionObject* o) { return static_cast<std::uint32_t>(o->getUserIndex()); }

}  // namespace

TriggerDispatcher::TriggerDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
    setNearCallback(&TriggerDispatcher::NearCallback);
}

void TriggerDispatcher::ClearPairs() {
    _touching.clear();
    _resting.clear();
}

// Returns false both for shapes that are apart and for shapes it cannot test, so callers must look
// at convex first.
bool TriggerDispatcher::Overlap(const btCollisionObject& a, const btCollisionObject& b, bool& convex) {
    const btConvexShape *shapeA = nullptr, *shapeB = nullptr;
    btTransform poseA, poseB;
    convex = ConvexOf(a, shapeA, poseA) && ConvexOf(b, shapeB, poseB);
    if (!convex) return false;
    btVector3 guess = poseA.getOrigin() - poseB.getOrigin();
    // Coincident origins give the search no direction to start from, so an arbitrary axis stands
    // in.
    if (guess.fuzzyZero()) guess = btVector3(1, 0, 0);
    btGjkEpaSolver2::sResults result;
    // The distance is between the shapes' cores; their margins (a capsule's radius) lie around it.
    if (!btGjkEpaSolver2::Distance(shapeA, poseA, shapeB, poseB, guess, result)) return true;
    // Two spheres of radius 0.5 have points as cores: centers 0.9 apart overlap (0.9 < 1.0),
    // centers exactly 1.0 apart do not.
    return result.distance < shapeA->getMargin() + shapeB->getMargin();
}

void TriggerDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (a->hasContactResponse() && b->hasContactResponse()) {
        defaultNearCallback(pair, dispatcher, info);
        return;
    }
    auto& self = static_cast<TriggerDispatcher&>(dispatcher);
    if (!a->isActive() && !b->isActive()) {
        if (!pair.m_algorithm)
            self._resting.emplace_back(Slot(a), Slot(b));
        else
            defaultNearCallback(pair, dispatcher, info);  // a manifold of its own holds the state
        return;
    }
    // The default callback applies this filter itself; the overlap test below bypasses it, so it
    // is asked here.
    if (!dispatcher.needsCollision(a, b)) return;
    bool convex = false;
    bool touching = Overlap(*a, *b, convex);
    if (!convex) {
        defaultNearCallback(pair, dispatcher, info);
        return;
    }
    if (pair.m_algorithm) {  // a pair that met as solids before one turned trigger
        // The algorithm lives in the dispatcher's memory, hence the explicit destructor call
        // before the memory is handed back. Nulling the pointer prevents a second release and lets
        // the pair count as resting once both bodies sleep.
        pair.m_algorithm->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
        pair.m_algorithm = nullptr;
    }
    if (touching) self._touching.emplace_back(Slot(a), Slot(b));
}

}  // namespace Engine
