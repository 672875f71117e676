/*
 * Plays racers over a five-step bridge and checks who may build, what it costs, when the wall
 * stops the player and what a placement sets off. The fixture puts a player and a bot on a course,
 * then activates the bridge once its steps exist. Tests load blocks onto a racer, place it on a
 * step with Walk and read the result through On and Wall. Steps keep their blocks within a test,
 * so later parts build on what earlier walks left, and Away clears a racer off the bridge between
 * them.
 */
#include "game/bridges/Bridge.h"

#include "engine/graphics/ParticleBurst.h"
#include "game/bridges/BridgePart.h"
#include "game/bridges/FenceGate.h"
#include "tests/game/support/Course.h"

using namespace Vorn;
using Engine::Vec3;

namespace {

// A straight bridge of steps 2 units apart along +x, starting at x = 10.
class BridgeTest : public Course {
protected:
    Player* player = nullptr;
    Bot* bot = nullptr;
    std::vector<BridgePart*> steps;

    void SetUp() override {
        Course::SetUp();
        player = Racer<Player>("Player", {0, 0, 0});
        bot = Racer<Bot>("Bot", {0, 0, 20});
        Level();
        Engine::GameObject* bridge = Inactive("Bridge");
        steps = Steps(bridge, {10, 0, 0}, {2, 0, 0}, 5);
        bridge->AddComponent<Bridge>();
        bridge->SetActive(true);
        Frames(1);
    }

    // Step 3 is at x = 10 + 2 * 3 = 16; `z` shifts the racer sideways from the row of steps.
    void Walk(Character& racer, int step, float z = 0) { MoveTo(racer, {10 + 2.0f * step, 0, z}); }
    void Away(Character& racer) { MoveTo(racer, {0, 0, 40}); }
    // True while the step's blocking object is active, which is when the player is held back.
    bool Wall(int step) { return steps[static_cast<std::size_t>(step)]->blockCollider->activeSelf(); }
    // Null until somebody has built on the step.
    Block* On(int step) { return steps[static_cast<std::size_t>(step)]->Block(); }
};

TEST_F(BridgeTest, AStackBuildsOneStepEachThenTheWallHoldsThePlayer) {
    std::vector<Block*> picked;
    for (int i = 0; i < 3; ++i) picked.push_back(LooseBlock(player->CollectableBlockType(), {0.3f * i, 0, 0.5f}));
    Frames(3);
    ASSERT_EQ(player->Inventory()->blocksCount(), 3);
    Seconds(0.6f);

    for (int step = 0; step < 3; ++step) {
        Walk(*player, step);
        ASSERT_NE(On(step), nullptr);
        EXPECT_EQ(On(step)->CurrentBlockType(), player->CollectableBlockType());
        EXPECT_FALSE(Wall(step));
    }
    // Three blocks picked up and one spent on each of three steps leave none.
    EXPECT_EQ(player->Inventory()->blocksCount(), 0);
    EXPECT_EQ(Count(RaceServices::Sound::BridgeStep), 3);
    Walk(*player, 3);
    EXPECT_EQ(On(3), nullptr);
    EXPECT_TRUE(Wall(3)) << "an empty stack is stopped at the first step it cannot build";

    for (int i = 0; i < 3; ++i) {
        // Each block must be back exactly where it was first laid, ready to be picked up again.
        EXPECT_EQ(picked[static_cast<std::size_t>(i)]->transform().position(), Vec3(0.3f * i, 0, 0.5f))
            << "spent blocks go home";
        EXPECT_TRUE(picked[static_cast<std::size_t>(i)]->InteractEnabled());
    }

    Away(*player);
    // One block is enough to cross three own steps and build the fourth, but only if the own steps
    // are free.
    Load(*player, 1);
    for (int step = 0; step < 3; ++step) Walk(*player, step);
    EXPECT_EQ(player->Inventory()->blocksCount(), 1) << "own steps cost nothing";
    Walk(*player, 3);
    EXPECT_EQ(player->Inventory()->blocksCount(), 0);
    EXPECT_NE(On(3), nullptr);
    // The wall raised by the earlier visit with an empty stack has to come down once the step is
    // built.
    EXPECT_FALSE(Wall(3));
    EXPECT_EQ(Count(RaceServices::Sound::BridgeStep), 4) << "walking over own steps lays nothing";
}

// The wall stops a player with no blocks going up; one walking down onto a step another
// colour took over must not be walled off from the way down.
TEST_F(BridgeTest, TheWallRisesOnlyInFrontOfAPlayerComingUp) {
    // The side is told by z, not by x along which the bridge runs: a player at or below the step's
    // own z counts as coming up, so 0 raises the wall and 0.4 does not.
    struct Case {
        float z;
        bool wall;
    } cases[] = {{-0.4f, true}, {0.0f, true}, {0.4f, false}};
    for (const Case& c : cases) {
        Load(*bot, 1);
        Walk(*bot, 2);
        Away(*bot);
        ASSERT_NE(On(2), nullptr);
        // Lowered by hand so that a wall left standing by the case before cannot decide this one.
        steps[2]->blockCollider->SetActive(false);
        Walk(*player, 2, c.z);
        EXPECT_EQ(Wall(2), c.wall) << "player at z " << c.z;
        Away(*player);
    }
}

TEST_F(BridgeTest, OtherColoursAreTakenOverOneBlockPerStep) {
    Load(*bot, 1);
    Walk(*bot, 0, 0);
    ASSERT_NE(On(0), nullptr);
    EXPECT_EQ(On(0)->CurrentBlockType(), bot->CollectableBlockType());
    // A Ref turns empty when its block is destroyed, where a plain pointer would dangle and could
    // not be tested.
    Engine::Ref<Block> botsBlock = On(0);
    Away(*bot);

    Load(*player, 2);
    Walk(*player, 0);
    EXPECT_EQ(On(0)->CurrentBlockType(), player->CollectableBlockType());
    EXPECT_EQ(player->Inventory()->blocksCount(), 1);
    Frames(1);
    EXPECT_FALSE(botsBlock) << "the replaced block is destroyed";
    Away(*player);

    Walk(*bot, 0);
    EXPECT_EQ(On(0)->CurrentBlockType(), player->CollectableBlockType()) << "a bot with no blocks changes nothing";
    EXPECT_GE(bot->NeedBlocks(), 4) << "and turns back to collect";
    EXPECT_FALSE(Wall(0)) << "the wall is the player's alone";
}

TEST_F(BridgeTest, EachPlacementFlashesOnlyItsOwnStep) {
    Load(*player, 2);
    Walk(*player, 0);
    // Gives the first flash a head start in fading, so the second must be the brighter one when
    // both are read.
    Seconds(0.2f);
    Walk(*player, 1);
    Engine::Material& first = *On(0)->Mesh()->sharedMaterial;
    Engine::Material& second = *On(1)->Mesh()->sharedMaterial;
    // Two steps of one colour still need a material each, or a flash on one would light both.
    EXPECT_NE(&first, &second);
    EXPECT_GT(second.GetColor("_EmissionColor").r, first.GetColor("_EmissionColor").r);
    EXPECT_TRUE(second.IsKeywordEnabled("_EMISSION"));
    Seconds(0.5f);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(first.GetColor("_EmissionColor"), (Engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(second.GetColor("_EmissionColor"), (Engine::Color{0, 0, 0, 1}));
    EXPECT_NE(blockMaterials[player->CollectableBlockType()]->GetColor("_EmissionColor"), (Engine::Color{1, 1, 1, 1}))
        << "the block template's material is untouched";
}

TEST_F(BridgeTest, AFenceGateOpensOnceOnTheFirstBlock) {
    Engine::GameObject* fence = Inactive("Fence");
    Engine::GameObject* left = world.CreateObject("Left", &fence->transform());
    Engine::GameObject* right = world.CreateObject("Right", &fence->transform());
    auto* burst = world.CreateObject("Burst", &fence->transform())->AddComponent<Engine::ParticleBurst>();
    auto* gate = fence->AddComponent<FenceGate>();
    gate->bridgePart = steps[0];
    gate->leftGate = left;
    gate->rightGate = right;
    gate->particles = {burst};
    // Activated only after the step, both wings and the burst are assigned, so the gate starts
    // fully wired.
    fence->SetActive(true);
    Frames(1);

    Load(*player, 1);
    Walk(*player, 0);
    EXPECT_TRUE(gate->IsOpen());
    EXPECT_TRUE(burst->isPlaying());
    Seconds(1.1f);
    // Compares the directions the wings face instead of their angles, since one rotation can be
    // written as different Euler angles. The left wing turns 120 degrees about y and the right one
    // as far the other way.
    EXPECT_NEAR(glm::distance(left->transform().forward(), Engine::QuatFromEuler({0, 120, 0}) * Vec3(0, 0, 1)), 0,
                1e-3f);
    EXPECT_NEAR(glm::distance(right->transform().forward(), Engine::QuatFromEuler({0, -120, 0}) * Vec3(0, 0, 1)), 0,
                1e-3f);

    // Turned shut by hand, so that if the bot's takeover of the step opened the gate again, the
    // wing would be seen to move.
    left->transform().SetLocalEulerAngles({0, 0, 0});
    Load(*bot, 1);
    Walk(*bot, 0);
    Seconds(1.1f);
    EXPECT_NEAR(glm::distance(left->transform().forward(), Vec3(0, 0, 1)), 0, 1e-4f)
        << "a later takeover does not move it";
}

}  // namespace
