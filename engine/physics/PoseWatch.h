#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace Engine {

class Transform;

// Tells whether a transform's world pose may have changed since the last look, from the local
// poses up its parent chain alone: comparing those costs a fraction of deriving the world pose.
class PoseWatch {
public:
    // True on the first look, after Reset, or when any local pose or parent up the chain differs.
    bool Changed(const Transform& transform);
    void Reset() { _chain.clear(); }

private:
    struct Link {
        const Transform* transform;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    std::vector<Link> _chain;  // the object first, then each parent
};

}  // namespace Engine
