#include "game/bots/Bot.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSystem.h"
#include "game/blocks/Block.h"
#include "game/blocks/Inventory.h"
#include "game/bots/BotChoices.h"
#include "game/bridges/Bridge.h"
#include "game/bridges/Island.h"
#include "game/race/RaceContext.h"
#include "game/racers/CharacterAnimatorController.h"

#include <algorithm>
#include <optional>

namespace Vorn {

using namespace Engine;

namespace {
constexpr float kRetargetDistance = 1.0f;
constexpr float kReachDistance = 0.7f;
constexpr double kGiveUpSeconds = 2.0;
constexpr int kStalledTrips = 3;
}  // namespace

void Bot::Serialize(Archive& a) {
    Character::Serialize(a);
    a("currentIsland", currentIsland);
}

void Bot::OnCreate() {
    Character::OnCreate();
    agent = GetComponent<NavMeshAgent>();
}

void Bot::OnBeforeFirstFrame() {
    Character::OnBeforeFirstFrame();
    // The course exists by now (the level template was instantiated during creation); the
    // first bot to start builds the mesh of this course (the scene switch dropped the last one's).
    if (auto& nav = world().GetSystem<NavSystem>(); !nav.Mesh().IsBuilt()) nav.Rebuild();
    RaceContext* race = RaceContext::Of(world());
    if (!race) return;
    Ref<Bot> self(this);
    race->OnWin.Add([self] {
        if (self) self->OnCharacterFinished();
    });
    race->OnLose.Add([self] {
        if (self) self->OnCharacterFinished();
    });
    race->OnLevelStarted.Add([self] {
        if (self) self->StartCollecting();
    });
}

void Bot::OnFrame() {
    Character::OnFrame();
    NavMeshAgent* a = agent.Get();
    Vorn::CharacterAnimatorController* animator = this->CharacterAnimatorController();
    if (!a || !animator) return;
    float speed = a->speed > 0 ? std::clamp(glm::length(a->desiredVelocity()) / a->speed, 0.0f, 1.0f) : 0.0f;
    animator->UpdateMoveState(speed);
}

Block* Bot::TargetBlock() const { return _targetBlock.Get(); }

std::vector<const Block*> Bot::TargetsOfTeammates() const {
    std::vector<const Block*> out;
    RaceContext* race = RaceContext::Of(world());
    if (!race) return out;
    for (const auto& ref : race->Characters()) {
        const Bot* other = dynamic_cast<const Bot*>(ref.Get());
        if (other && other != this && other->CollectableBlockType() == CollectableBlockType())
            if (const Block* block = other->TargetBlock()) out.push_back(block);
    }
    return out;
}

void Bot::StartCollecting() {
    if (Bridge* bridge = _tripBridge.Get())
        _trips.NoteTripEnded(*bridge, BridgeTrips::StepsToBuild(*bridge, CollectableBlockType()));
    _tripBridge = {};
    if (actionCoroutine) StopRoutine(actionCoroutine);
    actionCoroutine = {};
    if (NavMeshAgent* a = agent.Get()) a->SetVelocity({0, 0, 0});
    actionCoroutine = StartRoutine(CrossIslands());
}

void Bot::StopMovement() {
    Character::StopMovement();
    if (NavMeshAgent* a = agent.Get()) a->SetEnabled(false);
}

void Bot::StartMovement() {
    Character::StartMovement();
    if (NavMeshAgent* a = agent.Get()) a->SetEnabled(true);
    StartCollecting();
}

void Bot::OnCharacterFinished() {
    if (NavMeshAgent* a = agent.Get()) a->SetEnabled(false);
}

std::vector<Block*> Bot::LiveBlocks() const {
    std::vector<Block*> out;
    for (const Ref<Block>& block : _blocks)
        if (Block* live = block.Get()) out.push_back(live);
    return out;
}

Routine Bot::CrossIslands() {
    for (;;) {
        co_await StartRoutine(CollectingBlocks());
        co_await StartRoutine(MoveToBridge());
        // No trip (an island without bridges), or a trip up to the last island.
        Island* next = _tripBridge && currentIsland ? currentIsland->NextIsland() : nullptr;
        if (!next) co_return;
        _tripBridge = {};
        _trips.Clear();
        currentIsland = next;
        if (NavMeshAgent* a = agent.Get()) a->SetVelocity({0, 0, 0});
    }
}

Routine Bot::CollectingBlocks() {
    _blocks.clear();
    if (Island* island = currentIsland.Get())
        for (Block* block : BotChoices::CandidateBlocks(*island, CollectableBlockType())) _blocks.emplace_back(block);
    _needBlocks = Random::Range(4, 8);
    while (Inventory()->blocksCount() < _needBlocks) {
        Block* target = BotChoices::FirstReady(LiveBlocks(), TargetsOfTeammates());
        if (!target) break;
        _targetBlock = target;
        Ref<Block> watched = _targetBlock;
        std::optional<Vec3> aimedAt;
        std::optional<double> reachedAt;
        while (watched && watched->InteractEnabled()) {
            // A block that fell off the island comes back to its spawn point still ready to be
            // taken; walking on to where it fell would wait for it forever.
            Vec3 at = watched->transform().position();
            if (NavMeshAgent* a = agent.Get();
                a && a->enabled() && (!aimedAt || glm::distance(*aimedAt, at) > kRetargetDistance)) {
                a->SetDestination(at);
                aimedAt = at;
            }
            // Standing on a block that is not picked up (one that came to rest beyond the
            // walkable ground, or under a racer that had stopped): leave it for this run.
            Vec3 here = transform().position();
            bool atBlock = glm::length(Vec2(at.x - here.x, at.z - here.z)) < kReachDistance;
            double now = world().Time().time;
            if (!atBlock)
                reachedAt.reset();
            else if (!reachedAt)
                reachedAt = now;
            else if (now - *reachedAt > kGiveUpSeconds) {
                std::erase(_blocks, watched);
                break;
            }
            co_await NextFrame();
        }
    }
}

Routine Bot::MoveToBridge() {
    Island* island = currentIsland.Get();
    std::vector<Bridge*> bridges =
        island ? BotChoices::RankBridges(*island, CollectableBlockType()) : std::vector<Bridge*>{};
    if (bridges.empty()) co_return;
    // Where its trips stopped gaining (another racer keeps taking its steps over), another
    // bridge goes first: with few blocks of a colour the two would trade steps for ever.
    auto stalled = [this](Bridge* b) { return _trips.Failed(*b) >= kStalledTrips; };
    std::stable_partition(bridges.begin(), bridges.end(), [&](Bridge* b) { return !stalled(b); });
    _tripBridge = bridges.front();
    _movePos = bridges.front()->BridgeEnd()->position();
    if (NavMeshAgent* a = agent.Get()) a->SetDestination(_movePos);
    Vec3 goal = _movePos;
    co_await WaitUntil([this, goal] { return glm::distance(transform().position(), goal) < 0.5f; });
}

}  // namespace Vorn
