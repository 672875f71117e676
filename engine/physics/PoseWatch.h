#pragma once

#include <cstdint>

namespace Engine {

class Transform;

// Tells whether a transform's world pose may have changed since the last look, from the pose
// clock stamps up its parent chain: one comparison a level, no pose derived.
class PoseWatch {
public:
    // True when a local pose or parent up the chain changed since the last look or Mark.
    bool Changed(const Transform& transform);
    // Takes the world pose as it stands now as seen.
    void Mark();

private:
    std::uint64_t _seen = 0;
};

}  // namespace Engine
