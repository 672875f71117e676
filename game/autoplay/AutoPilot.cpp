#include "game/autoplay/AutoPilot.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/blocks/Block.h"
#include "game/bots/BotChoices.h"
#include "game/bridges/Bridge.h"
#include "game/bridges/BridgePart.h"
#include "game/bridges/Island.h"
#include "game/level/LevelManager.h"
#include "game/movement/JoystickAxes.h"
#include "game/blocks/Inventory.h"
#include "game/racers/Player.h"

#include <limits>

namespace Vorn {

using namespace Engine;

namespace {
float FlatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

// Steps of `bridge` the racer of `type` still has to build.
int StepsToBuild(const Bridge& bridge, BlockType type) {
    int n = 0;
    for (const auto& ref : bridge.BridgeParts()) {
        BridgePart* part = ref.Get();
        Block* block = part ? part->Block() : nullptr;
        if (part && (!block || block->CurrentBlockType() != type)) ++n;
    }
    return n;
}
}  // namespace

void AutoPilot::Serialize(Archive& a) {
    a("startDelay", startDelay)("restartDelay", restartDelay)("arriveDistance", arriveDistance);
}

void AutoPilot::BeginLevel(LevelManager& level) {
    _level = &level;
    _phase = Phase::Waiting;
    _started = _decided = false;
    _since = world().Time().time;
    _bridge = nullptr;
    _block = nullptr;
    Ref<AutoPilot> self(this);
    auto decided = [self] {
        if (!self) return;
        self->_decided = true;
        self->_decidedAt = self->world().Time().time;
    };
    level.OnWin.Add(decided);
    level.OnLose.Add(decided);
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
        if (restartDelay >= 0 && now - _decidedAt >= restartDelay) {
            _decided = false;
            level->Restart();
        }
        return;
    }
    if (!_started) {
        if (now - _since < startDelay || !player) return;
        _started = true;
        _island = IslandUnder(player->transform().position());
        _phase = Phase::Collecting;
        level->StartLevel();  // the start button
    }
    if (!player) return;
    Decide(*player);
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
    Vec3 first = parts.empty() || !parts.front() ? bridge.transform().position() : parts.front()->transform().position();
    Vec3 end = bridge.BridgeEnd() ? bridge.BridgeEnd()->position() : first;
    Vec3 along = end - first;
    along.y = 0;
    if (glm::length(along) > 1e-3f) along = glm::normalize(along);
    return first - along * 1.5f;
}

void AutoPilot::Decide(Player& player) {
    Vec3 here = player.transform().position();
    BlockType type = player.CollectableBlockType();
    Inventory* inventory = player.Inventory();
    int carried = inventory ? inventory->blocksCount() : 0;
    Island* island = _island.Get();
    if (!island) return JoystickAxes::Set(0, 0);

    if (_phase == Phase::Collecting) {
        std::vector<Bridge*> ranked = BotChoices::RankBridges(*island, type);
        if (!ranked.empty()) _bridge = ranked.front();
        int need = _bridge ? StepsToBuild(*_bridge, type) : 0;
        if (carried >= need && _bridge) {
            _phase = Phase::ToBridgeFoot;
        } else {
            // Nearest ready block of the bot's candidates: a player who knows the game does not zigzag.
            Block* best = nullptr;
            float bestDistance = std::numeric_limits<float>::max();
            for (Block* block : BotChoices::CandidateBlocks(*island, type)) {
                if (!block->InteractEnabled()) continue;
                float d = FlatDistance(block->transform().position(), here);
                if (d < bestDistance) bestDistance = d, best = block;
            }
            if (!best) {
                if (carried > 0 && _bridge) _phase = Phase::ToBridgeFoot;
                return JoystickAxes::Set(0, 0);
            }
            return Steer(player, best->transform().position());
        }
    }
    Bridge* bridge = _bridge.Get();
    if (!bridge) {
        _phase = Phase::Collecting;
        return JoystickAxes::Set(0, 0);
    }
    Vec3 foot = FootOf(*bridge);
    if (_phase == Phase::ToBridgeFoot) {
        if (FlatDistance(here, foot) < arriveDistance) _phase = Phase::Climbing;
        return Steer(player, foot);
    }
    if (_phase == Phase::Climbing) {
        if (carried == 0 && StepsToBuild(*bridge, type) > 0) {
            _phase = Phase::Descending;
        } else {
            Vec3 end = bridge->BridgeEnd()->position();
            if (FlatDistance(here, end) < arriveDistance) {
                if (Island* next = island->NextIsland()) {
                    _island = next;
                    _phase = Phase::Collecting;
                    return JoystickAxes::Set(0, 0);
                }
            }
            return Steer(player, end);
        }
    }
    if (_phase == Phase::Descending) {
        if (FlatDistance(here, foot) < arriveDistance) _phase = Phase::Collecting;
        return Steer(player, foot);
    }
    JoystickAxes::Set(0, 0);
}

void AutoPilot::Steer(const Player& player, Vec3 goal) {
    Vec3 d = goal - player.transform().position();
    Vec2 flat(d.x, d.z);
    float length = glm::length(flat);
    if (length < 1e-3f) return JoystickAxes::Set(0, 0);
    // Ease off near the goal so small targets are not overshot.
    Vec2 stick = flat / length * std::min(1.0f, 0.35f + length);
    JoystickAxes::Set(stick.x, stick.y);
}

}  // namespace Vorn
