#include "game/validation/LevelValidator.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/TriangleSoup.h"
#include "game/blocks/BlockSpawner.h"
#include "game/bots/Bot.h"
#include "game/bridges/Bridge.h"
#include "game/bridges/BridgePart.h"
#include "game/bridges/FenceGate.h"
#include "game/bridges/Island.h"
#include "game/finish/Finish.h"
#include "game/gates/Gate.h"
#include "game/level/CourseTheme.h"
#include "game/level/LevelSettings.h"
#include "game/level/LevelTheme.h"
#include "game/racers/DieZone.h"
#include "game/racers/Player.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>

namespace Vorn {

using namespace Engine;

namespace {

constexpr int kRacers = 4;
constexpr float kRacerRadius = 0.4f;
constexpr float kRacerHeight = 1.8f;
// How far off a surface a point may sit and still stand on it.
constexpr float kStandTolerance = 0.5f;
// A bridge's own path may bend a little around the agent radius, not detour over the course.
constexpr float kDetourFactor = 1.25f;
constexpr float kDetourSlack = 2.0f;
constexpr float kArrival = 0.75f;
// An edge is probed this high: a kerb lower than a racer's round foot is ridden over.
constexpr float kKerbProbe = kRacerRadius + 0.1f;
// Probes start this far in from an edge (a kerb may stand on the ground) and reach this far out.
constexpr float kProbeIn = 1.0f;
constexpr float kProbeOut = 0.6f;
// Finer than a racer's width, so no gap a racer fits through goes unseen.
constexpr float kEdgeSpacing = 0.2f;
constexpr float kCornerInset = 0.05f;

struct Box {
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};

    bool Empty() const { return min.x > max.x; }
    void Add(Vec3 p) { min = glm::min(min, p), max = glm::max(max, p); }
    void Add(const Box& b) {
        if (!b.Empty()) Add(b.min), Add(b.max);
    }
    bool StandsOnTop(Vec3 p) const {
        return !Empty() && p.x >= min.x && p.x <= max.x && p.z >= min.z && p.z <= max.z &&
               std::abs(p.y - max.y) <= kStandTolerance;
    }
    // Whether a racer standing at `feet` has its body inside the box.
    bool HoldsRacerAt(Vec3 feet) const {
        return !Empty() && feet.x >= min.x - kRacerRadius && feet.x <= max.x + kRacerRadius &&
               feet.z >= min.z - kRacerRadius && feet.z <= max.z + kRacerRadius && feet.y <= max.y &&
               feet.y + kRacerHeight >= min.y;
    }
};

Box BoundsOf(const Collider& collider) {
    TriangleSoup soup;
    collider.AppendTriangles(soup);
    Box box;
    for (Vec3 v : soup.vertices) box.Add(v);
    return box;
}

// Walkable ground of an island, its bridges left out.
Box GroundOf(const Island& island) {
    Box box;
    for (Collider* c : island.gameObject().GetComponentsInChildren<Collider>())
        if (c->walkable && !c->isTrigger && !c->GetComponentInParent<Bridge>()) box.Add(BoundsOf(*c));
    return box;
}

std::string PathIn(const GameObject& level, const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* o = object.parent(); o && o != &level; o = o->parent()) path = o->name() + "/" + path;
    return path;
}

float FlatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

float LengthOf(const std::vector<Vec3>& path) {
    float length = 0;
    for (std::size_t i = 1; i < path.size(); ++i) length += glm::distance(path[i - 1], path[i]);
    return length;
}

bool Arrives(const std::vector<Vec3>& path, Vec3 goal) {
    return !path.empty() && FlatDistance(path.back(), goal) < kArrival && std::abs(path.back().y - goal.y) < 1.0f;
}

// Stretches of an edge left open, in the world coordinate the edge runs along.
class OpenStretches {
public:
    void Note(bool open, float at) {
        if (open && _lastOpen)
            _runs.back().second = at;
        else if (open)
            _runs.emplace_back(at, at);
        _lastOpen = open;
    }
    bool Empty() const { return _runs.empty(); }
    std::string Text(char axis) const {
        std::string text;
        for (auto [from, to] : _runs)
            text += fmt::format("{}{} {:.1f} to {:.1f}", text.empty() ? "" : ", ", axis, from, to);
        return text;
    }

private:
    std::vector<std::pair<float, float>> _runs;
    bool _lastOpen = false;
};

const char* CompassName(Vec3 direction) {
    if (std::abs(direction.x) >= std::abs(direction.z)) return direction.x > 0 ? "east" : "west";
    return direction.z > 0 ? "north" : "south";
}

class LevelCheck {
public:
    LevelCheck(World& world, const GameObject& level) : _world(world), _level(level) {}

    std::vector<std::string> Run() {
        _islands = _level.GetComponentsInChildren<Island>();
        if (_islands.empty()) Add("has no island");
        _finish = _level.GetComponentInChildren<Finish>();
        if (!_finish)
            Add("has no finish");
        else if (Collider* c = _finish->collider.Get())
            _finishBox = BoundsOf(*c);
        else
            Add("the finish has no volume");
        CheckChain();
        for (Island* island : _islands) CheckIsland(*island);
        CheckRacers();
        CheckGates();
        CheckFallOut();
        CheckEdges();
        CheckWalking();
        CheckTheme();
        return std::move(_problems);
    }

private:
    template <class... Args> void Add(fmt::format_string<Args...> what, Args&&... args) {
        _problems.push_back(_level.name() + ": " + fmt::format(what, std::forward<Args>(args)...));
    }
    std::string Name(const Component& c) const { return PathIn(_level, c.gameObject()); }

    void CheckChain() {
        std::set<Island*> pointedAt;
        for (Island* island : _islands)
            if (Island* next = island->NextIsland()) pointedAt.insert(next);
        std::vector<Island*> firsts;
        for (Island* island : _islands)
            if (!pointedAt.count(island)) firsts.push_back(island);
        if (_islands.empty()) return;
        if (firsts.size() != 1) {
            Add("has {} islands no other island leads to; the course must be one chain", firsts.size());
            return;
        }
        std::set<Island*> seen;
        for (Island* island = firsts.front(); island; island = island->NextIsland()) {
            if (!seen.insert(island).second) return Add("the islands lead round in a circle at {}", Name(*island));
        }
        for (Island* island : _islands)
            if (!seen.count(island)) Add("{} is not on the chain of islands", Name(*island));
    }

    void CheckIsland(Island& island) {
        BlockSpawner* spawner = island.BlockSpawner();
        if (!spawner)
            Add("{} has no block spawner", Name(island));
        else if (spawner->Blocks().empty())
            Add("{}'s spawner makes no blocks", Name(island));
        if (island.Bridges().empty()) Add("{} has no bridge", Name(island));
        Island* next = island.NextIsland();
        Box nextGround = next ? GroundOf(*next) : Box{};
        for (const Ref<Bridge>& ref : island.Bridges()) {
            Bridge* bridge = ref.Get();
            if (!bridge) continue;
            if (bridge->BridgeParts().empty()) Add("{} has no steps", Name(*bridge));
            Transform* end = bridge->BridgeEnd();
            if (!end) {
                Add("{} has no end", Name(*bridge));
                continue;
            }
            if (next && !nextGround.StandsOnTop(end->position()))
                Add("{} does not end on {}", Name(*bridge), Name(*next));
            if (!next && !_finishBox.HoldsRacerAt(end->position()))
                Add("{} is on the last island but does not end in the finish", Name(*bridge));
        }
    }

    void CheckRacers() {
        auto racers = _level.GetComponentsInChildren<Character>();
        if (static_cast<int>(racers.size()) != kRacers) Add("has {} racers, not {}", racers.size(), kRacers);
        auto players = _level.GetComponentsInChildren<Player>();
        if (players.size() != 1) Add("has {} players, not one", players.size());
        for (Bot* bot : _level.GetComponentsInChildren<Bot>()) {
            Island* island = bot->currentIsland.Get();
            if (!island)
                Add("{} has no current island", Name(*bot));
            else if (!GroundOf(*island).StandsOnTop(bot->transform().position()))
                Add("{} does not start on its current island {}", Name(*bot), Name(*island));
        }
    }

    void CheckGates() {
        if (_level.GetComponentsInChildren<Gate>().empty()) Add("has no arithmetic gate");
        auto fences = _level.GetComponentsInChildren<FenceGate>();
        if (fences.empty()) Add("has no fence gate");
        for (FenceGate* fence : fences)
            if (!fence->bridgePart) Add("{} opens on no step", Name(*fence));
    }

    void CheckFallOut() {
        Box course;
        for (Collider* c : _level.GetComponentsInChildren<Collider>())
            if (c->walkable && !c->isTrigger) course.Add(BoundsOf(*c));
        auto zones = _level.GetComponentsInChildren<DieZone>();
        if (zones.empty()) return Add("has no fall-out volume");
        Box zone;
        for (DieZone* z : zones)
            for (Collider* c : z->gameObject().GetComponents<Collider>())
                if (c->isTrigger) zone.Add(BoundsOf(*c));
        bool under = !zone.Empty() && zone.max.y < course.min.y && zone.min.x <= course.min.x &&
                     zone.max.x >= course.max.x && zone.min.z <= course.min.z && zone.max.z >= course.max.z;
        if (!under) Add("the fall-out volume does not lie under the whole course");
    }

    struct Hit {
        Collider* collider;
        Vec3 point;
    };

    // The first collider on the segment that `counts`, seen through racers (they move).
    template <class Counts> std::optional<Hit> FirstHit(Vec3 from, Vec3 to, Counts counts) const {
        PhysicsSystem& physics = _world.GetSystem<PhysicsSystem>();
        const Vec3 along = glm::normalize(to - from);
        for (int passed = 0; passed < 16; ++passed) {
            auto hit = physics.Physics().Raycast(from, to);
            if (!hit) return std::nullopt;
            Collider* c = physics.ColliderOf(hit->body);
            if (c && !c->GetComponentInParent<Character>() && counts(*c)) return Hit{c, hit->point};
            from = hit->point + along * 0.01f;
            if (glm::dot(to - from, along) <= 0) return std::nullopt;
        }
        return std::nullopt;
    }
    bool Kerbed(Vec3 from, Vec3 to) const {
        return FirstHit(from, to, [](const Collider& c) { return !c.walkable; }).has_value();
    }
    // What a racer standing at `at`, give or take a step, has under its feet.
    std::optional<Hit> FloorUnder(Vec3 at, float above, float below) const {
        return FirstHit(at + Vec3(0, above, 0), at - Vec3(0, below, 0), [](const Collider&) { return true; });
    }
    bool WalkwayOf(const std::optional<Hit>& floor, const Bridge& bridge) const {
        return floor && floor->collider->walkable && floor->collider->GetComponentInParent<Bridge>() == &bridge;
    }

    // A racer holding its stick any way, anywhere, meets something solid before it walks off
    // the course; only where a bridge meets an island does the ground go on.
    void CheckEdges() {
        for (Collider* c : _level.GetComponentsInChildren<Collider>())
            if (c->walkable && !c->isTrigger && !c->GetComponentInParent<Bridge>()) _grounds.push_back(BoundsOf(*c));
        for (Island* island : _islands) {
            CheckIslandEdges(*island);
            for (const Ref<Bridge>& bridge : island->Bridges())
                if (bridge) CheckBridgeSides(*bridge.Get());
        }
    }

    void CheckIslandEdges(const Island& island) {
        const Box ground = GroundOf(island);
        if (ground.Empty()) return;
        const float y = ground.max.y;
        const Vec3 sw{ground.min.x, y, ground.min.z}, se{ground.max.x, y, ground.min.z};
        const Vec3 nw{ground.min.x, y, ground.max.z}, ne{ground.max.x, y, ground.max.z};
        struct Edge {
            Vec3 from, to, out;
        };
        for (const Edge& edge :
             {Edge{nw, ne, {0, 0, 1}}, Edge{se, ne, {1, 0, 0}}, Edge{sw, se, {0, 0, -1}}, Edge{sw, nw, {-1, 0, 0}}}) {
            const bool alongX = edge.out.x == 0;
            const float length = glm::distance(edge.from, edge.to);
            const Vec3 along = (edge.to - edge.from) / length;
            const int samples = static_cast<int>(std::ceil(length / kEdgeSpacing));
            OpenStretches open;
            for (int i = 0; i <= samples; ++i) {
                // Just inside the corners: a probe along a kerb's end face may slip past it.
                const Vec3 at = edge.from + along * std::clamp(i * kEdgeSpacing, kCornerInset, length - kCornerInset);
                const Vec3 probe{0, kKerbProbe, 0};
                bool closed = Kerbed(at - edge.out * kProbeIn + probe, at + edge.out * kProbeOut + probe);
                if (!closed) {
                    auto beyond = FloorUnder(at + edge.out * kRacerRadius, 1.5f, kStandTolerance * 2);
                    closed = beyond && beyond->collider->walkable && beyond->collider->GetComponentInParent<Bridge>();
                }
                open.Note(!closed, alongX ? at.x : at.z);
            }
            if (!open.Empty())
                Add("{} {} edge is open at {}", Name(island), CompassName(edge.out), open.Text(alongX ? 'x' : 'z'));
        }
    }

    bool OverGround(Vec3 at) const {
        for (const Box& g : _grounds)
            if (at.x > g.min.x && at.x < g.max.x && at.z > g.min.z && at.z < g.max.z) return true;
        return false;
    }

    // Between the islands: from its foot, a step before the first, to its end.
    void CheckBridgeSides(const Bridge& bridge) {
        Transform* end = bridge.BridgeEnd();
        if (!end || bridge.BridgeParts().empty() || !bridge.BridgeParts().front()) return;
        const Vec3 top = end->position();
        Vec3 axis = top - bridge.BridgeParts().front()->transform().position();
        axis.y = 0;
        if (glm::length(axis) < kEdgeSpacing) return;
        axis = glm::normalize(axis);
        const Vec3 foot = bridge.BridgeParts().front()->transform().position() - axis * 2.0f;
        const Vec3 right{axis.z, 0, -axis.x};
        const bool alongX = std::abs(axis.x) > std::abs(axis.z);
        const float rise = std::abs(top.y - foot.y) + 2.0f;
        const float length = glm::distance(foot, top);
        const int stations = static_cast<int>(std::ceil(length / kEdgeSpacing));
        for (Vec3 side : {-right, right}) {
            OpenStretches open;
            for (int i = 0; i <= stations; ++i) {
                const Vec3 at = glm::mix(foot, top, std::min(i * kEdgeSpacing, length) / length);
                auto floor = FloorUnder(at, rise, rise);
                if (OverGround(at) || !WalkwayOf(floor, bridge)) {
                    open.Note(false, 0);
                    continue;
                }
                const Vec3 centre = floor->point;
                float width = 0;
                while (width < 10 && WalkwayOf(FloorUnder(centre + side * (width + 0.1f), 1, 1), bridge)) width += 0.1f;
                const Vec3 probe{0, kKerbProbe, 0};
                bool closed = Kerbed(centre + probe, centre + side * (width + kProbeOut) + probe);
                open.Note(!closed, alongX ? at.x : at.z);
            }
            if (!open.Empty())
                Add("{} {} side is open at {}", Name(bridge), CompassName(side), open.Text(alongX ? 'x' : 'z'));
        }
    }

    void CheckWalking() {
        NavSystem& nav = _world.GetSystem<NavSystem>();
        if (!nav.Rebuild()) return Add("has no walkable ground");
        const NavMesh& mesh = nav.Mesh();
        for (Island* island : _islands) {
            for (const Ref<Bridge>& ref : island->Bridges()) {
                Bridge* bridge = ref.Get();
                if (!bridge || !bridge->BridgeEnd() || bridge->BridgeParts().empty() || !bridge->BridgeParts().front())
                    continue;
                Vec3 foot = bridge->BridgeParts().front()->transform().position();
                Vec3 end = bridge->BridgeEnd()->position();
                auto path = mesh.FindPath(foot, end);
                if (!Arrives(path, end) || LengthOf(path) > glm::distance(foot, end) * kDetourFactor + kDetourSlack)
                    Add("{} has no walkable way up its steps", Name(*bridge));
            }
        }
        if (_finishBox.Empty()) return;
        Vec3 line = (_finishBox.min + _finishBox.max) * 0.5f;
        line.y = _finishBox.min.y;
        auto goal = mesh.NearestPoint(line);
        if (!goal) return Add("no walkable ground under the finish");
        for (Character* racer : _level.GetComponentsInChildren<Character>()) {
            if (!Arrives(mesh.FindPath(racer->transform().position(), *goal), *goal))
                Add("{} cannot walk from its start to the finish", Name(*racer));
        }
    }

    // The theme's own record checks its fields as it loads (colours, fog, palette materials);
    // here they are named with the level that wears it.
    void CheckTheme() {
        auto themes = _level.GetComponentsInChildren<CourseTheme>(true);
        if (themes.size() != 1) return Add("has {} themes, not one", themes.size());
        const std::string& name = themes.front()->theme;
        auto loaded = _world.Assets().LoadResource(name);
        if (!loaded) return Add("theme {}: {}", name, loaded.Error());
        if (!dynamic_cast<LevelTheme*>(loaded.Value().get())) Add("theme {} is not a LevelTheme record", name);
    }

    World& _world;
    const GameObject& _level;
    std::vector<Island*> _islands;
    Finish* _finish = nullptr;
    Box _finishBox;
    std::vector<Box> _grounds;  // each walkable collider off the bridges
    std::vector<std::string> _problems;
};

}  // namespace

std::vector<std::string> LevelValidator::Validate(World& world, const GameObject& levelTemplate) {
    GameObject* level = world.Instantiate(levelTemplate, Vec3(0, 0, 0), QuatIdentity(), nullptr);
    if (!level) return {levelTemplate.name() + ": could not be instantiated"};
    return LevelCheck(world, *level).Run();
}

std::string LevelValidator::CheckPlayable(World& world) {
    auto loaded = world.Assets().LoadResource("LevelSettings");
    if (!loaded) return loaded.Error();
    std::string file = world.Assets().Display(world.Assets().PathOf("resources/LevelSettings.json"));
    auto* settings = dynamic_cast<LevelSettings*>(loaded.Value().get());
    if (!settings) return file + ": /type: expected LevelSettings";
    for (std::size_t i = 0; i < settings->Levels().size(); ++i) {
        const GameObject* level = settings->Levels()[i].Get();
        if (level && !level->GetComponentInChildren<Player>(true))
            return fmt::format("{}: /levels/{}: expected a level template with a racer carrying a Player component",
                               file, i);
    }
    return "";
}

std::vector<std::string> LevelValidator::ValidateListedLevels(const std::string& assetRoot) {
    std::size_t count = 0;
    {
        World listing(assetRoot);
        auto settings = listing.Assets().LoadResource("LevelSettings");
        if (!settings) return {"LevelSettings: " + settings.Error()};
        auto* levels = dynamic_cast<LevelSettings*>(settings.Value().get());
        if (!levels) return {"LevelSettings: is not a LevelSettings record"};
        if (levels->Levels().empty()) return {"LevelSettings: lists no level"};
        count = levels->Levels().size();
    }
    std::vector<std::string> problems;
    std::vector<std::string> names(count), themes(count);
    for (std::size_t i = 0; i < count; ++i) {
        World world(assetRoot);
        auto settings = world.Assets().Get<LevelSettings>("LevelSettings");
        const GameObject* level = settings ? settings->Levels()[i].Get() : nullptr;
        if (!level) {
            problems.push_back(fmt::format("LevelSettings: level {} is missing", i + 1));
            continue;
        }
        names[i] = level->name();
        if (const CourseTheme* theme = level->GetComponentInChildren<CourseTheme>(true)) themes[i] = theme->theme;
        auto found = Validate(world, *level);
        problems.insert(problems.end(), found.begin(), found.end());
    }
    // The levels come round again after the last, so it neighbours the first.
    for (std::size_t i = 0; count > 1 && i < (count == 2 ? 1 : count); ++i) {
        const std::size_t next = (i + 1) % count;
        if (!themes[i].empty() && themes[i] == themes[next])
            problems.push_back(fmt::format("{} and {} both wear {}: neighbouring levels look alike", names[i],
                                           names[next], themes[i]));
    }
    return problems;
}

}  // namespace Vorn
