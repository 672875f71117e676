#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine {
class Collider;
class World;
}  // namespace Engine

namespace Vorn {

class Block;

// The blocks lying loose where they were spawned, on a grid over the ground plane. A lying
// block keeps no physics body: the physics world walks every body it holds each step, asleep
// or not, so thousands of resting blocks would cost every frame; a racer finds the few under
// its pickup volume here instead.
class LooseBlocks : public Engine::WorldSystem {
public:
    explicit LooseBlocks(Engine::World&) {}
    static LooseBlocks& Of(Engine::World& world);

    // `at`: where the block lies; it does not move until it leaves, from the same place.
    void Add(Block& block, Engine::Vec3 at);
    void Remove(Block& block, Engine::Vec3 at);
    // The lying blocks whose box touches `volume` (a trigger on an upright racer), in the
    // order they were added per grid cell.
    std::vector<Block*> Touching(const Engine::Collider& volume) const;

    void SceneUnloaded() override { _cells.clear(); }

private:
    static constexpr float kCellSize = 2.0f;
    static constexpr float kBlockReach = 1.0f;  // a block's box reaches no further from its origin
    static std::int64_t Cell(float coordinate);
    static std::uint64_t Key(std::int64_t x, std::int64_t z);

    std::unordered_map<std::uint64_t, std::vector<Engine::Ref<Block>>> _cells;
};

}  // namespace Vorn
