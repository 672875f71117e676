/*
 * Tests single blocks and the spawner that deals them out, on top of the Course fixture, which
 * supplies the world, block template, materials and time stepping. Blocks are altered directly and
 * then respawned or made to jump. State is read right after a call and again once enough frames
 * have passed for the animation to end.
 */
#include "engine/core/Random.h"
#include "game/blocks/BlockSpawner.h"
#include "tests/game/support/Course.h"

using namespace Vorn;
using Engine::Vec3;

namespace {

class BlockTest : public Course {};

TEST_F(BlockTest, SpawnerDealsColoursByCountOverShuffledPoints) {
    // Kept inactive until its fields are set, because the spawner deals its blocks during
    // activation.
    Engine::GameObject* island = Inactive("Island");
    std::vector<Engine::Ref<Engine::GameObject>> points;
    for (int i = 0; i < 10; ++i) points.emplace_back(world.CreateObject("P" + std::to_string(i), &island->transform()));
    // Every point gets its own x, so ten different x values among the blocks prove that no point
    // was used twice.
    for (int i = 0; i < 10; ++i) points[static_cast<std::size_t>(i)]->transform().SetPosition({float(i), 0, 5});
    auto* spawner = island->AddComponent<BlockSpawner>();
    spawner->spawnPoints = points;
    spawner->blockPrefab = blockTemplate->GetComponent<Block>();
    spawner->spawnableTypes = {BlockType::Diamond, BlockType::Gold, BlockType::Emerald, BlockType::RedStone};
    island->SetActive(true);

    ASSERT_EQ(spawner->Blocks().size(), 10u);
    std::map<BlockType, int> counts;
    std::set<float> xs;
    for (auto& b : spawner->Blocks()) {
        ++counts[b->CurrentBlockType()];
        xs.insert(b->transform().position().x);
        EXPECT_EQ(b->transform().parent(), nullptr) << "blocks sit at the scene root";
        EXPECT_TRUE(b->CanRespawn());
    }
    // Ten points over four colours give two each, and the two left over go to the first in the
    // list, Diamond and Gold. The order of spawnableTypes therefore matters.
    EXPECT_EQ(counts,
              (std::map<BlockType, int>{
                  {BlockType::Diamond, 3}, {BlockType::Gold, 3}, {BlockType::Emerald, 2}, {BlockType::RedStone, 2}}));
    EXPECT_EQ(xs.size(), 10u) << "one block per point";
}

TEST_F(BlockTest, SpawnerWithPointsButNoColoursLogsAndMakesNothing) {
    // Has to exist before the island is activated, as the error is logged there.
    Engine::LogCapture log;
    Engine::GameObject* island = Inactive("Island");
    auto* spawner = island->AddComponent<BlockSpawner>();
    spawner->spawnPoints = {world.CreateObject("P", &island->transform())};
    spawner->blockPrefab = blockTemplate->GetComponent<Block>();
    island->SetActive(true);
    EXPECT_TRUE(spawner->Blocks().empty());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no colours to deal"));
}

TEST_F(BlockTest, RespawnReturnsAGreyBlockToItsSpawnPointAndColour) {
    Block* block = LooseBlock(BlockType::Gold, {2, 0, 3});
    Frames(30);
    // Everything Respawn restores is changed first, so no check below can pass just because
    // nothing happened.
    block->transform().SetPosition({7, 4, 1});
    block->ChangeBlockType(BlockType::Default);
    block->DisableInteract();
    block->EnablePhysics();

    block->Respawn();
    EXPECT_EQ(block->transform().position(), Vec3(2, 0, 3));
    EXPECT_EQ(block->CurrentBlockType(), BlockType::Gold);
    EXPECT_EQ(block->Mesh()->sharedMaterial, blockMaterials[BlockType::Gold]);
    EXPECT_TRUE(block->InteractEnabled());
    EXPECT_TRUE(block->GetComponent<Engine::Rigidbody>()->isKinematic);
    EXPECT_EQ(block->transform().localScale(), Vec3(0)) << "pops in from nothing";
    int frames = 0;
    // The limit of 60 frames ends the loop if the scale never reaches exactly 1.
    while (block->transform().localScale() != Vec3(1) && frames < 60) {
        Frames(1);
        ++frames;
    }
    // The pop-in may last from 0.2 to 0.35 seconds. One frame of slack on each side allows for
    // time moving in whole frames.
    EXPECT_GE(frames * kFrame, 0.2f - kFrame);
    EXPECT_LE(frames * kFrame, 0.35f + kFrame);
}

TEST_F(BlockTest, TrailsTakeTheColourAndShowOnlyWhileJumping) {
    Block* block = LooseBlock(BlockType::RedStone, {0, 0, 0});
    // Asserted rather than expected, because the next line indexes the list.
    ASSERT_EQ(block->trails.size(), 1u);
    Engine::TrailRenderer* trail = block->trails[0].Get();
    EXPECT_EQ(trail->startColor, (Engine::Color{1, 0, 0, 1}));
    EXPECT_FALSE(trail->gameObject().activeSelf());
    block->ChangeBlockType(BlockType::Gold);
    EXPECT_EQ(trail->startColor, (Engine::Color{1, 0.92156863f, 0.015686275f, 1}));
    block->JumpToLocalPosition({0, 2, 0});
    EXPECT_TRUE(trail->gameObject().activeSelf());
    // Longer than a jump lasts, so the landing and the hiding of the trail are both over.
    Seconds(0.6f);
    EXPECT_FALSE(trail->gameObject().activeSelf());
    EXPECT_EQ(block->transform().localPosition(), Vec3(0, 2, 0));

    block->JumpToLocalPosition({0, 0, 0});
    // Long enough to be under way, far short of landing.
    Frames(3);
    block->Respawn();  // killed mid-jump: the completion never runs
    Seconds(0.6f);
    EXPECT_TRUE(trail->gameObject().activeSelf());
}

TEST_F(BlockTest, ValuesOutsideTheColoursAreGrey) {
    // Neither 9 here nor 7 below is a known colour; the colour lookup and the mesh material must
    // both fall back to Default.
    EXPECT_EQ(Block::GetColorByType(static_cast<BlockType>(9)), Block::GetColorByType(BlockType::Default));
    Block* block = LooseBlock(static_cast<BlockType>(7), {0, 0, 0});
    EXPECT_EQ(block->Mesh()->sharedMaterial, blockMaterials[BlockType::Default]);
}

}  // namespace
