#include "game/autoplay/AutoPilot.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "game/blocks/Block.h"
#include "game/blocks/Inventory.h"
#include "game/bots/BotChoices.h"
#include "game/bridges/Bridge.h"
#include "game/bridges/BridgePart.h"
#include "game/bridges/Island.h"
#include "game/gates/Gate.h"
#include "game/level/LevelManager.h"
#include "game/movement/JoystickAxes.h"
#include "game/racers/Player.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vorn {

using namespace Engine;

namespace {
constexpr float kGateClearance = 1.8f;   // half a gate's width and a racer's radius
constexpr float kRacerClearance = 1.0f;  // two racers' radii and a little room
constexpr float kLookAhead = 4.0f;
constexpr float kGateRunUp = 1.5f;
constexpr double kStuckCheckSeconds = 0.5;
constexpr float kStuckDistance = 0.25f;
constexpr double kSidestepSeconds = 0.5;
constexpr float kBridgeLookAhead = 1.5f;
// Two racers pass on a bridge when each keeps to one side.
constexpr float kBridgeLane = 0.6f;
constexpr double kSqueezeSeconds = 2.0;
constexpr float kFailedTripCost = 5.0f;
constexpr float kContestedStepCost = 1.0f;
constexpr float kNoviceTurn = 0.82f;  // cosine of 35 degrees

Vec2 Flat(Vec3 v) { return {v.x, v.z}; }
float FlatDistance(Vec3 a, Vec3 b) { return glm::length(Flat(a) - Flat(b)); }

bool Hurts(const Gate& gate) {
    using Op = Gate::GateOperations;
    return (gate.operation == Op::Subtraction && gate.value > 0) || (gate.operation == Op::Division && gate.value > 1);
}

bool OnIsland(const Gate& gate, const Island& island) { return gate.GetComponentInParent<Island>() == &island; }
}  // namespace

void AutoPilot::Serialize(Archive& a) {
    a("startDelay", startDelay)("restartDelay", restartDelay)("arriveDistance", arriveDistance)("stickTilt", stickTilt)(
        "novice", novice)("noviceReaction", noviceReaction)("noviceWobble", noviceWobble);
}

void AutoPilot::BeginLevel(LevelManager& level) {
    _level = &level;
    _gates.clear();
    for (Gate* gate : world().FindAll<Gate>()) _gates.emplace_back(gate);
    _phase = Phase::Waiting;
    _started = _decided = false;
    _since = world().Time().time;
    _bridge = nullptr;
    _gate = nullptr;
    _trips.Clear();
    _sidestepUntil = -1;
    _reactUntil = -1;
    _lastStick = {0, 0};
    Ref<AutoPilot> self(this);
    auto decided = [self] {
        if (!self) return;
        self->_decided = true;
        self->_decidedAt = self->world().Time().time;
    };
    level.OnWin.Add(decided);
    level.OnLose.Add(decided);
    _raceRunning = false;
    _pressedAt = -1;
    level.OnLevelStarted.Add([self] {
        if (self) self->_raceRunning = true;
    });
}

void AutoPilot::OnFrame() {
    LevelManager* level = LevelManager::Instance();
    if (!level) return;
    if (!(_level == level)) BeginLevel(*level);
    double now = world().Time().time;
    Player* player = level->Player();
    if (_decided) {
        JoystickAxes::Set(0, 0);
        _phase = Phase::Done;
        // "Next level" / "Retry": the result page's default button, pressed as a player would.
        if (restartDelay >= 0 && now - _decidedAt >= restartDelay && now - _pressedAt > kPressInterval) {
            _pressedAt = now;
            world().GetSystem<Engine::UiSystem>().Submit();
        }
        return;
    }
    if (!_started) {
        if (now - _since < startDelay || !player) return;
        if (!_raceRunning) {
            // The start button; pressed again until the page is up to take it.
            if (now - _pressedAt > kPressInterval) {
                _pressedAt = now;
                world().GetSystem<Engine::UiSystem>().Submit();
            }
            return;
        }
        _started = true;
        _island = IslandUnder(player->transform().position());
        _phase = Phase::Collecting;
        _checkedAt = player->transform().position();
        _checkedTime = now;
    }
    if (!player) return;
    Decide(*player);
}

std::vector<Gate*> AutoPilot::Gates() const {
    std::vector<Gate*> live;
    for (const Ref<Gate>& ref : _gates)
        if (Gate* gate = ref.Get(); gate && gate->isActiveAndEnabled()) live.push_back(gate);
    return live;
}

Island* AutoPilot::IslandUnder(Vec3 position) const {
    Island* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Island* island : world().FindAll<Island>()) {
        float d = FlatDistance(island->transform().position(), position);
        if (d < bestDistance) bestDistance = d, best = island;
    }
    return best;
}

Vec3 AutoPilot::FootOf(const Bridge& bridge) const {
    const auto& parts = bridge.BridgeParts();
    Vec3 first =
        parts.empty() || !parts.front() ? bridge.transform().position() : parts.front()->transform().position();
    Vec3 end = bridge.BridgeEnd() ? bridge.BridgeEnd()->position() : first;
    Vec3 along = end - first;
    along.y = 0;
    if (glm::length(along) > 1e-3f) along = glm::normalize(along);
    return first - along * 1.5f;
}

// How far along the bridge's axis from its foot: the arrival test at either end, which a
// racer keeping to one lane (a lane's width off the centre line) also passes.
float AutoPilot::ProgressAlong(const Bridge& bridge, Vec3 here) const {
    Vec3 foot = FootOf(bridge);
    Vec2 axis = Flat(bridge.BridgeEnd()->position()) - Flat(foot);
    float length = glm::length(axis);
    return length < 1e-3f ? 0.0f : glm::dot(Flat(here) - Flat(foot), axis / length);
}

float AutoPilot::BridgeLength(const Bridge& bridge) const {
    return FlatDistance(FootOf(bridge), bridge.BridgeEnd()->position());
}

int AutoPilot::StepsAhead(const Bridge& bridge, BlockType type, Vec3 here) const {
    float at = ProgressAlong(bridge, here);
    int n = 0;
    for (const Ref<BridgePart>& ref : bridge.BridgeParts()) {
        BridgePart* part = ref.Get();
        if (!part || ProgressAlong(bridge, part->transform().position()) < at) continue;
        Block* block = part->Block();
        if (!block || block->CurrentBlockType() != type) ++n;
    }
    return n;
}

Vec3 AutoPilot::AlongBridge(const Bridge& bridge, Vec3 here, float ahead, float side) const {
    // A point on the centre line (or `side` lanes off it), so a racer pushed sideways on the
    // narrow stairs steers back.
    Vec3 foot = FootOf(bridge), end = bridge.BridgeEnd()->position();
    Vec2 axis = Flat(end) - Flat(foot);
    float length = glm::length(axis);
    if (length < 1e-3f) return end;
    axis /= length;
    float t = std::clamp(glm::dot(Flat(here) - Flat(foot), axis) + ahead, 0.0f, length);
    Vec3 lane = Vec3(-axis.y, 0, axis.x) * side * kBridgeLane;
    return foot + (end - foot) * (t / length) + lane;
}

float AutoPilot::Squeeze() const { return world().Time().time < _squeezeUntil ? _squeezeSign : 0.0f; }

Bridge* AutoPilot::ChooseBridge(const Player& player) const {
    Island* island = _island.Get();
    if (!island) return nullptr;
    if (novice) return NearestBridge(player, *island);
    // Every block still to place costs about a second of collecting; so do 4 units of walking,
    // and a bridge behind a gate that takes blocks away is a last resort.
    std::vector<Gate*> hurting;
    for (Gate* gate : Gates())
        if (!gate->Used() && Hurts(*gate) && OnIsland(*gate, *island)) hurting.push_back(gate);
    Vec3 here = player.transform().position();
    BlockType type = player.CollectableBlockType();
    Bridge* best = nullptr;
    float bestCost = std::numeric_limits<float>::max();
    for (const Ref<Bridge>& ref : island->Bridges()) {
        Bridge* bridge = ref.Get();
        if (!bridge || !bridge->BridgeEnd()) continue;
        Vec3 foot = FootOf(*bridge);
        // A step of another colour is built twice: its owner comes back for it.
        BridgeTrips::StepCount steps = BridgeTrips::CountSteps(*bridge, type);
        float cost = static_cast<float>(steps.empty + steps.others) +
                     kContestedStepCost * static_cast<float>(steps.others) + FlatDistance(here, foot) / 4;
        for (Gate* gate : hurting)
            if (FlatDistance(gate->transform().position(), foot) < kGateClearance + 0.5f) cost += 50;
        // Trips that left no less to build than the best before: someone else keeps taking our
        // steps, and with few blocks on an island neither of us gets across. One such trip is
        // enough to try elsewhere: each more spent there lengthens the race for everyone.
        cost += kFailedTripCost * static_cast<float>(_trips.Failed(*bridge));
        if (cost < bestCost) bestCost = cost, best = bridge;
    }
    return best;
}

Gate* AutoPilot::ChooseGate(int need, int& collectFirst) const {
    using Op = Gate::GateOperations;
    Island* island = _island.Get();
    Gate* best = nullptr;
    collectFirst = need;
    if (!island || novice) return nullptr;
    for (Gate* gate : Gates()) {
        if (gate->Used() || !OnIsland(*gate, *island)) continue;
        int first = need;
        if (gate->operation == Op::Addition && gate->value > 0) first = std::max(1, need - gate->value);
        if (gate->operation == Op::Multiplication && gate->value > 1) first = (need + gate->value - 1) / gate->value;
        // The detour to a gate costs a couple of blocks' worth of time.
        if (first <= collectFirst - 2) collectFirst = first, best = gate;
    }
    return best;
}

void AutoPilot::Decide(Player& player) {
    Vec3 here = player.transform().position();
    BlockType type = player.CollectableBlockType();
    Inventory* inventory = player.Inventory();
    int carried = inventory ? inventory->blocksCount() : 0;
    Island* island = _island.Get();
    if (!island) return Push({0, 0});

    if (_phase == Phase::Collecting) return Collect(player, carried);
    if (_phase == Phase::ToGate) {
        Gate* gate = _gate.Get();
        if (!gate || gate->Used()) {
            _phase = Phase::Collecting;
            return Collect(player, carried);
        }
        Vec3 at = gate->transform().position();
        Vec3 forward = gate->transform().rotation() * Vec3(0, 0, 1);
        // Run through from the island's middle side, so the exit faces the bridges.
        if (glm::dot(at - island->transform().position(), forward) < 0) forward = -forward;
        Vec3 approach = at - forward * kGateRunUp;
        if (!_gatePassedApproach && FlatDistance(here, approach) < arriveDistance + 0.3f) _gatePassedApproach = true;
        return _gatePassedApproach ? Steer(player, at + forward * kGateRunUp, false) : Steer(player, approach);
    }
    Bridge* bridge = _bridge.Get();
    if (!bridge) {
        _phase = Phase::Collecting;
        return Push({0, 0});
    }
    Vec3 foot = FootOf(*bridge);
    if (_phase == Phase::ToBridgeFoot) {
        if (FlatDistance(here, foot) < arriveDistance) _phase = Phase::Climbing;
        return Steer(player, foot);
    }
    if (_phase == Phase::Climbing) {
        if (carried == 0 && StepsAhead(*bridge, type, here) > 0) {
            _trips.NoteTripEnded(*bridge, BridgeTrips::StepsToBuild(*bridge, type));
            _phase = Phase::Descending;
        } else {
            if (ProgressAlong(*bridge, here) > BridgeLength(*bridge) - arriveDistance) {
                if (Island* next = island->NextIsland()) {
                    _island = next;
                    _trips.Clear();
                    _phase = Phase::Collecting;
                    return Push({0, 0});
                }
            }
            return Steer(player, AlongBridge(*bridge, here, kBridgeLookAhead, Squeeze()), false);
        }
    }
    if (_phase == Phase::Descending) {
        if (ProgressAlong(*bridge, here) < arriveDistance) _phase = Phase::Collecting;
        return Steer(player, AlongBridge(*bridge, here, -kBridgeLookAhead, Squeeze()), false);
    }
    Push({0, 0});
}

// The novice looks for its own colour and takes a grey block only when none is left.
Block* AutoPilot::NearestBlock(const Player& player) const {
    Vec3 here = player.transform().position();
    BlockType type = player.CollectableBlockType();
    Block* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (bool ownColourOnly : {novice, false}) {
        for (Block* block : BotChoices::CandidateBlocks(*_island, type)) {
            // A block knocked over the edge is falling below the ground: never follow it.
            if (!block->InteractEnabled() ||
                block->transform().position().y < _island->transform().position().y - 0.05f)
                continue;
            if (ownColourOnly && block->CurrentBlockType() != type) continue;
            float d = FlatDistance(block->transform().position(), here);
            if (d < bestDistance) bestDistance = d, best = block;
        }
        if (best) break;
    }
    return best;
}

Bridge* AutoPilot::NearestBridge(const Player& player, const Island& island) const {
    Vec3 here = player.transform().position();
    Bridge* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Ref<Bridge>& ref : island.Bridges()) {
        Bridge* bridge = ref.Get();
        if (!bridge || !bridge->BridgeEnd()) continue;
        float d = FlatDistance(here, FootOf(*bridge));
        if (d < bestDistance) bestDistance = d, best = bridge;
    }
    return best;
}

void AutoPilot::Collect(Player& player, int carried) {
    Bridge* bridge = ChooseBridge(player);
    _bridge = bridge;
    if (!bridge) return Push({0, 0});
    int need = BridgeTrips::StepsToBuild(*bridge, player.CollectableBlockType());
    if (carried >= need) {
        _phase = Phase::ToBridgeFoot;
        return Steer(player, FootOf(*bridge));
    }
    int collectFirst = need;
    Gate* gate = ChooseGate(need, collectFirst);
    if (gate && carried >= collectFirst) {
        _gate = gate;
        _gatePassedApproach = false;
        _phase = Phase::ToGate;
        return Push({0, 0});
    }
    if (Block* best = NearestBlock(player)) return Steer(player, best->transform().position());
    if (carried > 0) {
        _gate = gate;
        _gatePassedApproach = false;
        _phase = gate ? Phase::ToGate : Phase::ToBridgeFoot;
    }
    Push({0, 0});
}

std::vector<AutoPilot::Obstacle> AutoPilot::Obstacles(const Player& player) const {
    std::vector<Obstacle> out;
    for (Gate* gate : Gates())
        if (!gate->Used() && Hurts(*gate)) out.push_back({gate->transform().position(), kGateClearance});
    const Inventory* mine = player.Inventory();
    int carried = mine ? mine->blocksCount() : 0;
    if (LevelManager* level = _level.Get()) {
        for (const Ref<Character>& ref : level->Characters()) {
            Character* other = ref.Get();
            if (!other || other == &player || other->IsFallen()) continue;
            const Inventory* theirs = other->Inventory();
            // One we would knock over is no obstacle; one that would knock us over, or that
            // stands on a bridge where nobody falls, is.
            if (other->Interactable && player.Interactable && theirs && theirs->blocksCount() <= carried) continue;
            out.push_back({other->transform().position(), kRacerClearance});
        }
    }
    return out;
}

Vec2 AutoPilot::AroundObstacles(const Player& player, Vec2 here, Vec2 direction, float range) const {
    const Obstacle* nearest = nullptr;
    float nearestAhead = std::numeric_limits<float>::max();
    auto obstacles = Obstacles(player);
    for (const Obstacle& o : obstacles) {
        Vec2 rel = Flat(o.position) - here;
        float ahead = glm::dot(rel, direction);
        float side = direction.x * rel.y - direction.y * rel.x;
        if (ahead <= 0 || ahead > range || std::abs(side) >= o.radius || glm::length(rel) < 1e-3f) continue;
        if (ahead < nearestAhead) nearestAhead = ahead, nearest = &o;
    }
    if (!nearest) return direction;
    Vec2 rel = Flat(nearest->position) - here;
    Vec2 left(-direction.y, direction.x);
    float side = glm::dot(rel, left);
    // Aim past the edge of the obstacle on the side the path already leans to.
    Vec2 aim = rel - left * (side > 0 ? 1.0f : -1.0f) * nearest->radius * 1.1f;
    return glm::length(aim) > 1e-3f ? glm::normalize(aim) : direction;
}

void AutoPilot::Steer(const Player& player, Vec3 goal, bool avoid) {
    Vec3 position = player.transform().position();
    Vec2 here = Flat(position);
    Vec2 flat = Flat(goal) - here;
    float length = glm::length(flat);
    if (length < 1e-3f) return Push({0, 0});
    Vec2 direction = flat / length;
    if (avoid) direction = AroundObstacles(player, here, direction, std::min(length, kLookAhead));

    double now = world().Time().time;
    if (now - _checkedTime >= kStuckCheckSeconds) {
        // Held in place by something the plan did not see: step aside for a moment; on a
        // bridge, where a step aside is a fall, keep to one side so the other racer gets by.
        if (FlatDistance(position, _checkedAt) < kStuckDistance && !player.IsFallen()) {
            _sidestepSign = -_sidestepSign;
            if (avoid)
                _sidestepUntil = now + kSidestepSeconds;
            else if (now >= _squeezeUntil)
                _squeezeUntil = now + kSqueezeSeconds, _squeezeSign = _sidestepSign;
        }
        _checkedAt = position;
        _checkedTime = now;
    }
    if (now < _sidestepUntil)
        direction = glm::normalize(Vec2(-direction.y, direction.x) * _sidestepSign + direction * 0.3f);
    // Ease off near the goal so small targets are not overshot.
    Vec2 stick = direction * std::min(1.0f, 0.35f + length) * stickTilt;
    Push(stick);
}

// The novice follows a goal it already steers for at once, but a new decision (a turn of
// more than kNoviceTurn, a start or a stop) reaches its thumb only after its reaction time.
void AutoPilot::Push(Vec2 stick) {
    if (!novice) return JoystickAxes::Set(stick.x, stick.y);
    double now = world().Time().time;
    bool moving = glm::length(stick) > 1e-3f, wasMoving = glm::length(_lastStick) > 1e-3f;
    bool turned =
        moving != wasMoving || (moving && glm::dot(glm::normalize(stick), glm::normalize(_lastStick)) < kNoviceTurn);
    if (_reactUntil >= 0 && now >= _reactUntil) {
        _lastStick = stick;  // the decision arrives: the one standing now
        _reactUntil = -1;
    } else if (_reactUntil < 0) {
        if (turned)
            _reactUntil = now + noviceReaction;
        else
            _lastStick = stick;
    }
    Vec2 out = _lastStick;
    if (glm::length(out) > 1e-3f) {
        // A slow sway and a quicker tremble, the same in every run.
        float t = static_cast<float>(now);
        float angle = noviceWobble * (0.65f * std::sin(t * 1.3f) + 0.35f * std::sin(t * 4.1f + 1.0f));
        float c = std::cos(angle), s = std::sin(angle);
        out = {out.x * c - out.y * s, out.x * s + out.y * c};
    }
    JoystickAxes::Set(out.x, out.y);
}

}  // namespace Vorn
