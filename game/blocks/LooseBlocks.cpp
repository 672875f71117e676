/*
 * Files lying blocks by the ground cell of their origin and finds those a collider touches. Add
 * and Remove work on the cell of the place they are given, so both need the same one. Touching
 * turns the collider into a Volume, scans the cells around its bounds and tests the box of each
 * live block there. Height plays no part in the grid, only in that last test.
 */
#include "game/blocks/LooseBlocks.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionShape.h"
#include "game/blocks/Block.h"

#include <algorithm>
#include <cmath>

namespace Vorn {

using namespace Engine;

namespace {

struct Box {
    Vec3 min, max;
};

// A lying block stands upright, so its collider's box is axis-aligned.
Box BoxOf(const Block& block) {
    const Collider* c = block.GetComponent<Collider>();
    const Transform& t = block.transform();
    CollisionShape s = c ? c->Shape(t.lossyScale()) : CollisionShape::Box(Vec3(0));
    Vec3 centre = t.position() + s.center;
    return {centre - s.halfExtents, centre + s.halfExtents};
}

float Gap(float lo, float hi, float value) { return value < lo ? lo - value : value > hi ? value - hi : 0; }
// Distance between two ranges, 0 when they overlap: 0…1 against 3…4 gives max(0, -4, 2) = 2.
float Gap(float lo, float hi, float otherLo, float otherHi) { return std::max({0.0f, lo - otherHi, otherLo - hi}); }

// The world box of a box volume, and for round volumes their upright axis: a segment from
// `low` to `high` (one point for a sphere) and a radius.
struct Volume {
    bool round = false;
    Box box;
    Vec3 low, high;
    float radius = 0;
};

Volume VolumeOf(const Collider& collider) {
    const Transform& t = collider.transform();
    CollisionShape s = collider.Shape(t.lossyScale());
    Vec3 centre = t.position() + t.rotation() * s.center;
    Volume v;
    if (s.kind == ShapeKind::Sphere || s.kind == ShapeKind::Capsule) {
        // Half the straight part: height 2 and radius 0.5 give 0.5. A capsule no taller than its
        // two caps is treated as a sphere.
        float half = s.kind == ShapeKind::Capsule ? std::max(0.0f, s.height / 2 - s.radius) : 0;
        v.round = true;
        v.low = centre - Vec3(0, half, 0);
        v.high = centre + Vec3(0, half, 0);
        v.radius = s.radius;
        v.box = {v.low - Vec3(s.radius), v.high + Vec3(s.radius)};
        return v;
    }
    // Any other shape by the bounds of its box turned with the object.
    Vec3 extent(0);
    // Each half axis is turned and its absolute parts are summed: halves (1, 1, 3) after a quarter
    // turn about y give (3, 1, 1).
    for (int axis = 0; axis < 3; ++axis) {
        Vec3 e(0);
        e[axis] = s.halfExtents[axis];
        extent += glm::abs(t.rotation() * e);
    }
    v.box = {centre - extent, centre + extent};
    return v;
}

bool Touches(const Volume& v, const Box& b) {
    if (!v.round) {
        for (int axis = 0; axis < 3; ++axis)
            if (v.box.max[axis] < b.min[axis] || b.max[axis] < v.box.min[axis]) return false;
        return true;
    }
    // An upright segment against an axis-aligned box: the nearest points part per axis.
    float dx = Gap(b.min.x, b.max.x, v.low.x), dz = Gap(b.min.z, b.max.z, v.low.z);
    float dy = Gap(b.min.y, b.max.y, v.low.y, v.high.y);
    // Comparing squares saves the root, and an exact touch counts: gaps 3, 0 and 4 meet a radius
    // of 5.
    return dx * dx + dy * dy + dz * dz <= v.radius * v.radius;
}

}  // namespace

LooseBlocks& LooseBlocks::Of(World& world) { return world.GetSystem<LooseBlocks>(); }

std::int64_t LooseBlocks::Cell(float coordinate) {
    // Floor, not a plain cast, which rounds toward zero: -0.5 belongs to cell -1, not to cell 0
    // together with 0.5.
    return static_cast<std::int64_t>(std::floor(coordinate / kCellSize));
}

std::uint64_t LooseBlocks::Key(std::int64_t x, std::int64_t z) {
    // x fills the high half, z the low. Without the mask a negative z would spread its sign bits
    // over x's half.
    return (static_cast<std::uint64_t>(x) << 32) ^ (static_cast<std::uint64_t>(z) & 0xffffffffu);
}

void LooseBlocks::Add(Block& block, Vec3 at) { _cells[Key(Cell(at.x), Cell(at.z))].emplace_back(&block); }

void LooseBlocks::Remove(Block& block, Vec3 at) {
    auto it = _cells.find(Key(Cell(at.x), Cell(at.z)));
    if (it == _cells.end()) return;
    // Entries whose block is gone are dropped on the way.
    std::erase_if(it->second, [&block](const Ref<Block>& r) { return !r || r.Get() == &block; });
    if (it->second.empty()) _cells.erase(it);
}

std::vector<Block*> LooseBlocks::Touching(const Collider& volume) const {
    std::vector<Block*> out;
    const Volume v = VolumeOf(volume);
    // A block is filed under its origin alone, so the scan widens by its reach: bounds 3.5…4.5
    // become 2.5…5.5, cells 1 and 2.
    for (std::int64_t x = Cell(v.box.min.x - kBlockReach); x <= Cell(v.box.max.x + kBlockReach); ++x)
        for (std::int64_t z = Cell(v.box.min.z - kBlockReach); z <= Cell(v.box.max.z + kBlockReach); ++z) {
            auto it = _cells.find(Key(x, z));
            if (it == _cells.end()) continue;
            for (const Ref<Block>& ref : it->second)
                if (Block* block = ref.Get(); block && Touches(v, BoxOf(*block))) out.push_back(block);
        }
    return out;
}

}  // namespace Vorn
