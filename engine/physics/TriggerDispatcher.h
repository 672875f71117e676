#pragma once
// Private to engine/physics.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace Engine {

// A trigger only needs to know whether it overlaps: one GJK distance between the two convex
// shapes instead of Bullet's contact manifold, whose penetration search costs the most when
// a volume sits deep inside another. Solid pairs, and triggers of non-convex shape, go
// Bullet's way.
class TriggerDispatcher : public btCollisionDispatcher {
public:
    using SlotPair = std::pair<std::uint32_t, std::uint32_t>;  // user indices, as Bullet paired them

    explicit TriggerDispatcher(btCollisionConfiguration* config);

    // Trigger pairs found overlapping by the last dispatch, and those it did not test because
    // both bodies sleep: their overlap is what it was.
    const std::vector<SlotPair>& Touching() const { return _touching; }
    const std::vector<SlotPair>& Resting() const { return _resting; }
    void ClearPairs();

    static bool Overlap(const btCollisionObject& a, const btCollisionObject& b, bool& convex);

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

    std::vector<SlotPair> _touching, _resting;
};

}  // namespace Engine
