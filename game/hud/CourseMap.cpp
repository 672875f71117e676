#include "game/hud/CourseMap.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/blocks/Block.h"
#include "game/bridges/Bridge.h"
#include "game/bridges/BridgePart.h"
#include "game/bridges/Island.h"
#include "game/finish/Finish.h"

#include <algorithm>
#include <cmath>

namespace Vorn {

using namespace Engine;

namespace {

// Feet stand a little above or below the tread they are on.
constexpr float kStandSlack = 0.5f;
constexpr float kDefaultHalfWidth = 1.5f;

Vec2 Flat(Vec3 v) { return {v.x, v.z}; }

Vec3 Foot(const Bridge& bridge) { return bridge.transform().position(); }

Vec3 End(const Bridge& bridge) {
    const Transform* end = bridge.BridgeEnd();
    return end ? end->position() : Foot(bridge);
}

float HalfWidth(const Bridge& bridge) {
    const auto* box = bridge.GetComponent<BoxCollider>();
    return box ? box->size.x * 0.5f : kDefaultHalfWidth;
}

}  // namespace

CourseMap CourseMap::Of(const World& world) {
    std::vector<Island*> islands = Order(world.FindAll<Island>());
    float top = 0;
    if (const Finish* finish = world.FindFirst<Finish>())
        top = finish->transform().position().y;
    else if (!islands.empty())
        top = islands.back()->transform().position().y;
    return CourseMap(islands, top);
}

CourseMap::CourseMap(const std::vector<Island*>& islands, float finishHeight) : _finishHeight(finishHeight) {
    for (Island* island : islands) _islands.emplace_back(island);
}

std::vector<Island*> CourseMap::Order(const std::vector<Island*>& islands) {
    Island* first = nullptr;
    for (Island* candidate : islands) {
        bool reached =
            std::any_of(islands.begin(), islands.end(), [&](Island* i) { return i->NextIsland() == candidate; });
        if (!reached) first = candidate;
    }
    std::vector<Island*> course;
    for (Island* i = first; i && course.size() < islands.size(); i = i->NextIsland()) course.push_back(i);
    return course;
}

float CourseMap::Along(const Bridge& bridge, Vec3 point) {
    Vec2 axis = Flat(End(bridge)) - Flat(Foot(bridge));
    float length = glm::length(axis);
    return length < 1e-3f ? 0.0f : glm::dot(Flat(point) - Flat(Foot(bridge)), axis / length);
}

float CourseMap::Length(const Bridge& bridge) { return glm::length(Flat(End(bridge)) - Flat(Foot(bridge))); }

CourseMap::BridgeSpot CourseMap::BridgeAt(Vec3 point) const {
    for (std::size_t i = 0; i < _islands.size(); ++i) {
        const Island* island = _islands[i].Get();
        if (!island) continue;
        for (const Ref<Bridge>& ref : island->Bridges()) {
            const Bridge* bridge = ref.Get();
            if (!bridge) continue;
            const float length = Length(*bridge);
            if (length < 1e-3f) continue;
            const Vec3 foot = Foot(*bridge), end = End(*bridge);
            const Vec2 axis = (Flat(end) - Flat(foot)) / length;
            const Vec2 offset = Flat(point) - Flat(foot);
            const float along = glm::dot(offset, axis);
            const float side = std::abs(offset.x * axis.y - offset.y * axis.x);
            if (along < 0 || along > length || side > HalfWidth(*bridge)) continue;
            if (point.y < std::min(foot.y, end.y) - kStandSlack) continue;  // fallen under it
            return {bridge, static_cast<int>(i), along, length};
        }
    }
    return {};
}

float CourseMap::Progress(Vec3 point) const {
    if (BridgeSpot spot = BridgeAt(point); spot.bridge)
        return static_cast<float>(spot.island) + 0.5f + 0.5f * spot.along / spot.length;
    const int count = static_cast<int>(_islands.size());
    if (count == 0) return 0;
    // The course only climbs: each island stands higher than the one before.
    if (point.y + kStandSlack >= _finishHeight && _finishHeight > 0) return static_cast<float>(count);
    int at = 0;
    for (int i = 0; i < count; ++i)
        if (const Island* island = _islands[static_cast<std::size_t>(i)].Get();
            island && island->transform().position().y <= point.y + kStandSlack)
            at = i;
    const Island* island = _islands[static_cast<std::size_t>(at)].Get();
    if (!island || island->Bridges().empty()) return static_cast<float>(at);
    Vec2 feet{0, 0};
    int bridges = 0;
    for (const Ref<Bridge>& bridge : island->Bridges())
        if (bridge) {
            feet += Flat(Foot(*bridge));
            ++bridges;
        }
    if (bridges == 0) return static_cast<float>(at);
    const Vec2 centre = Flat(island->transform().position());
    const Vec2 toBridges = feet / static_cast<float>(bridges) - centre;
    const float reach = glm::length(toBridges);
    if (reach < 1e-3f) return static_cast<float>(at);
    // Centre of the island 0.25, the bridges' feet 0.5.
    const float across = 0.5f + 0.5f * glm::dot(Flat(point) - centre, toBridges / reach) / reach;
    return static_cast<float>(at) + 0.5f * std::clamp(across, 0.0f, 1.0f);
}

int CourseMap::StepsAhead(const Bridge& bridge, BlockType type, Vec3 point) {
    const float at = Along(bridge, point);
    int steps = 0;
    for (const Ref<BridgePart>& ref : bridge.BridgeParts()) {
        const BridgePart* part = ref.Get();
        if (!part || Along(bridge, part->transform().position()) < at) continue;
        const Block* block = part->Block();
        if (!block || block->CurrentBlockType() != type) ++steps;
    }
    return steps;
}

}  // namespace Vorn
