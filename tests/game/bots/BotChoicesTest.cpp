/*
 * Checks how a bot picks its next block and bridge, and how trips up a bridge are judged, on
 * islands built in code. MakeIsland wires a spawner and bridges under an inactive root and then
 * activates it; the blocks are there at once, as no test here steps the world. The block tests
 * take a candidate list from the island and ask FirstReady for one entry of it. The ranking test
 * reseeds the generator before each try, and the trip test feeds BridgeTrips by hand.
 */
#include "game/bots/BotChoices.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/blocks/Block.h"
#include "game/blocks/BlockSpawner.h"
#include "game/bots/BridgeTrips.h"
#include "game/bridges/Bridge.h"
#include "game/bridges/BridgePart.h"
#include "game/bridges/Island.h"

#include <gtest/gtest.h>

#include <map>

using namespace Engine;
using namespace Vorn;

namespace {

// An island built in code: one spawner dealing `types` over `points` spawn points, and
// bridges with the given numbers of steps.
struct IslandFixture : ::testing::Test {
    World world;
    GameObject* blockTemplate = nullptr;

    void SetUp() override {
        blockTemplate = world.CreateObject("BlockTemplate");
        blockTemplate->AddComponent<Block>();
        // Kept inactive so that it serves the spawner as a pattern and is not itself a block lying
        // in the world.
        blockTemplate->SetActive(false);
    }

    // With 0 points the island has no blocks, and with an empty `bridgeSteps` it has no bridges.
    Island* MakeIsland(int points, std::vector<BlockType> types, std::vector<int> bridgeSteps) {
        GameObject* root = world.CreateObject("Island");
        // Everything below joins an inactive tree, so the spawner cannot start dealing before its
        // prefab, types and points are set.
        root->SetActive(false);
        auto* island = root->AddComponent<Island>();
        GameObject* spawnerObject = world.CreateObject("Spawner", &root->transform());
        auto* spawner = spawnerObject->AddComponent<BlockSpawner>();
        spawner->blockPrefab = blockTemplate->GetComponent<Block>();
        spawner->spawnableTypes = std::move(types);
        for (int i = 0; i < points; ++i) {
            GameObject* p = world.CreateObject("P" + std::to_string(i), &spawnerObject->transform());
            p->transform().SetLocalPosition({float(i), 0, 0});
            spawner->spawnPoints.push_back(p);
        }
        for (std::size_t b = 0; b < bridgeSteps.size(); ++b) {
            GameObject* bridgeObject = world.CreateObject("Bridge" + std::to_string(b), &root->transform());
            bridgeObject->AddComponent<Bridge>();
            for (int s = 0; s < bridgeSteps[b]; ++s)
                world.CreateObject("Step" + std::to_string(s), &bridgeObject->transform())->AddComponent<BridgePart>();
        }
        root->SetActive(true);
        return island;
    }
};

}  // namespace

TEST_F(IslandFixture, CandidatesAreOwnAndGreyBlocksInSpawnOrderFixedAtTheTime) {
    Island* island = MakeIsland(9, {BlockType::Diamond, BlockType::Gold, BlockType::Default}, {});
    const auto& spawned = island->BlockSpawner()->Blocks();
    ASSERT_EQ(spawned.size(), 9u);

    std::vector<Block*> candidates = BotChoices::CandidateBlocks(*island, BlockType::Diamond);
    std::vector<Block*> expected;
    for (const auto& b : spawned)
        if (b->CurrentBlockType() != BlockType::Gold) expected.push_back(b.Get());
    EXPECT_EQ(candidates, expected);
    // Nine points over three types give three blocks of each, so leaving out the three Gold ones
    // makes 6.
    EXPECT_EQ(candidates.size(), 6u);

    // Later colour changes neither remove listed blocks nor add new grey ones.
    for (const auto& b : spawned)
        b->ChangeBlockType(b->CurrentBlockType() == BlockType::Gold ? BlockType::Default : BlockType::Gold);
    EXPECT_EQ(candidates.size(), 6u);
    // The front block was not Gold when listed, so the loop has just turned it Gold. FirstReady
    // still returns it: it asks whether a block is loose, not what colour it has now.
    EXPECT_EQ(BotChoices::FirstReady(candidates), candidates.front());
}

TEST_F(IslandFixture, FirstReadyTakesListOrderAndSkipsBlocksNoLongerLoose) {
    Island* island = MakeIsland(4, {BlockType::Emerald}, {});
    std::vector<Block*> candidates = BotChoices::CandidateBlocks(*island, BlockType::Emerald);
    ASSERT_EQ(candidates.size(), 4u);
    candidates[0]->DisableInteract();
    candidates[1]->DisableInteract();
    EXPECT_EQ(BotChoices::FirstReady(candidates), candidates[2]);
    candidates[2]->DisableInteract();
    candidates[3]->DisableInteract();
    // With no block left to take the answer is null, which a caller has to expect.
    EXPECT_EQ(BotChoices::FirstReady(candidates), nullptr);
}

TEST_F(IslandFixture, OtherColoursAreNeverCandidates) {
    Island* island = MakeIsland(4, {BlockType::RedStone, BlockType::Gold}, {});
    for (Block* b : BotChoices::CandidateBlocks(*island, BlockType::Gold))
        EXPECT_EQ(b->CurrentBlockType(), BlockType::Gold);
    EXPECT_TRUE(BotChoices::CandidateBlocks(*island, BlockType::Diamond).empty());
}

TEST_F(IslandFixture, MoreEmptyStepsRankFirstAndEqualBridgesSplitAtRandom) {
    Island* island = MakeIsland(0, {BlockType::Diamond}, {3, 5, 5});
    std::map<Bridge*, int> firsts;
    // Fixed seeds make the random split come out the same on each run.
    for (int seed = 0; seed < 200; ++seed) {
        Random::Seed(seed);
        auto ranked = BotChoices::RankBridges(*island, BlockType::Diamond);
        // Stops here on a wrong size, since back() and front() must not be called on an empty
        // list.
        ASSERT_EQ(ranked.size(), 3u);
        EXPECT_EQ(ranked.back(), island->Bridges()[0].Get());
        ++firsts[ranked.front()];
    }
    EXPECT_EQ(firsts.count(island->Bridges()[0].Get()), 0u);
    // A fair split of 200 tries gives about 100 each with a spread of about 7, so 60 leaves wide
    // room while still catching a fixed order.
    EXPECT_GT(firsts[island->Bridges()[1].Get()], 60);
    EXPECT_GT(firsts[island->Bridges()[2].Get()], 60);
}

TEST_F(IslandFixture, FirstReadyPassesOverBlocksTeammatesGoForWhileAnotherIsReady) {
    Island* island = MakeIsland(3, {BlockType::Emerald}, {});
    std::vector<Block*> c = BotChoices::CandidateBlocks(*island, BlockType::Emerald);
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(BotChoices::FirstReady(c, {c[0]}), c[1]);
    EXPECT_EQ(BotChoices::FirstReady(c, {c[0], c[1]}), c[2]);
    // With c[2] gone, each block still loose is one a teammate goes for, so the search falls back
    // to plain list order.
    c[2]->DisableInteract();
    EXPECT_EQ(BotChoices::FirstReady(c, {c[0], c[1]}), c[0]) << "all taken: the first ready one, as alone";
    EXPECT_EQ(BotChoices::FirstReady(c, {}), c[0]);
}

// The steps left to build at the end of each trip up one bridge, and how many of those trips
// count as failed: one that ends no better than the best before it, so three racers trading
// steps (each trip beating the one before now and then) still show as stalled.
TEST_F(IslandFixture, TripsNoBetterThanTheBestBeforeFail) {
    Island* island = MakeIsland(0, {BlockType::Diamond}, {9, 9});
    Bridge& traded = *island->Bridges()[0].Get();
    Bridge& other = *island->Bridges()[1].Get();
    // For {9, 6, 8, 6, 7} the best goes 9, then 6; the trips ending at 8, 6 and 7 do not beat 6,
    // so 3 failed. For {6, 8, 5, 5} the 8 fails, the first 5 is a new best and the second only
    // equals it, so 2.
    struct Case {
        std::vector<int> left;
        int failed;
    } cases[] = {{{9, 6, 3}, 0}, {{6, 6, 6}, 2}, {{9, 6, 8, 6, 7}, 3}, {{6, 8, 5, 5}, 2}};
    for (const Case& c : cases) {
        // Made anew for each case, because the best result so far is remembered per bridge.
        BridgeTrips trips;
        for (int left : c.left) trips.NoteTripEnded(traded, left);
        // All 9 steps are still unbuilt, yet a first trip has no earlier best to fall short of and
        // cannot fail.
        trips.NoteTripEnded(other, 9);
        EXPECT_EQ(trips.Failed(traded), c.failed) << ::testing::PrintToString(c.left);
        EXPECT_EQ(trips.Failed(other), 0) << "each bridge keeps its own trips";
    }
}
