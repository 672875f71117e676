#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/race/BlockType.h"

#include <vector>

namespace Engine {
class World;
}

namespace Vorn {

class Bridge;
class Island;

// The course as the HUD reads it: the islands from the first along nextIsland, their
// bridges, and where on the course a point lies. It reads positions and step colours only,
// so the race plays the same with or without it.
class CourseMap {
public:
    CourseMap() = default;
    // The world's islands and its finish.
    static CourseMap Of(const Engine::World& world);
    // `finishHeight` is where the climb ends: the ground past the last island's bridges.
    CourseMap(const std::vector<Island*>& islands, float finishHeight);

    // The islands from the first (no island leads to it) along nextIsland.
    static std::vector<Island*> Order(const std::vector<Island*>& islands);

    struct BridgeSpot {
        const Bridge* bridge = nullptr;
        int island = 0;    // the island the bridge leaves
        float along = 0;   // metres from its foot along its axis
        float length = 0;  // foot to end, flat
    };
    // The bridge whose stairs `point` stands on; no bridge when it stands elsewhere.
    BridgeSpot BridgeAt(Engine::Vec3 point) const;
    // How far along the course: the island's index, then 0 … 0.5 across the island towards
    // its bridges and 0.5 … 1 up a bridge; the finish ground counts as one island more.
    float Progress(Engine::Vec3 point) const;
    const std::vector<Engine::Ref<Island>>& Islands() const { return _islands; }

    // Steps from `point` on up `bridge` that are not yet `type`: what a racer of that colour
    // still has to lay to reach the end.
    static int StepsAhead(const Bridge& bridge, BlockType type, Engine::Vec3 point);
    // Metres from the bridge's foot along its axis, and the flat length foot to end.
    static float Along(const Bridge& bridge, Engine::Vec3 point);
    static float Length(const Bridge& bridge);

private:
    std::vector<Engine::Ref<Island>> _islands;
    float _finishHeight = 0;
};

}  // namespace Vorn
