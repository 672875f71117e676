/*
 * Tests the stack of blocks a player carries: picking up, spawning, removing, dropping and the end
 * of a race. The fixture counts the add and remove events, and tests reset a counter when they
 * want to see one operation alone. Blocks that came from the world and blocks the stack made
 * itself are told apart, because they leave it in different ways.
 */
#include "tests/game/support/Course.h"

using namespace Vorn;
using Engine::Vec3;

namespace {

class InventoryTest : public Course {
protected:
    Player* player = nullptr;
    int added = 0, removed = 0;

    void SetUp() override {
        Course::SetUp();
        player = Racer<Player>("Player", {0, 0, 0});
        Level();
        Frames(1);
        // Attached last, so events raised while the fixture is being set up are not counted.
        player->Inventory()->OnAddBlock.Add([this] { ++added; });
        player->Inventory()->OnRemoveBlock.Add([this] { ++removed; });
    }
    Inventory& stack() { return *player->Inventory(); }
    // Height within the container, where slots are 0.5 apart: slot 3 sits at 1.5.
    float HeightOf(int slot) { return stack().Blocks()[static_cast<std::size_t>(slot)]->transform().localPosition().y; }
};

TEST_F(InventoryTest, PickupsJumpOntoTheNextSlotAndCount) {
    // Placed within the player's reach, so stepping frames is enough to pick them up.
    for (int i = 0; i < 3; ++i) LooseBlock(player->CollectableBlockType(), {0.5f, 0, 0.3f * static_cast<float>(i)});
    Frames(3);
    ASSERT_EQ(stack().blocksCount(), 3);
    EXPECT_EQ(added, 3) << "one event per pickup";
    EXPECT_EQ(stack().TotalCollectedBlocksCount(), 3);
    // The count rises at pickup, while the block is still in the air; heights are only checked
    // after the jump.
    EXPECT_TRUE(stack().Blocks()[0]->IsJumping());
    Seconds(0.6f);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_FLOAT_EQ(HeightOf(slot), 0.5f * static_cast<float>(slot));
        Block& b = *stack().Blocks()[static_cast<std::size_t>(slot)];
        EXPECT_FALSE(b.InteractEnabled());
        EXPECT_EQ(b.transform().parent(), &stack().container->transform());
    }
}

TEST_F(InventoryTest, GateBlocksAppearInPlaceWithOneEventAndDoNotCountAsCollected) {
    stack().SpawnBlocks(player->CollectableBlockType(), 3);
    // Three blocks are already there, so the batch of four has to continue at slots 3 to 6 and
    // raise one event, not four.
    added = 0;
    stack().SpawnBlocks(player->CollectableBlockType(), 4);
    EXPECT_EQ(added, 1);
    ASSERT_EQ(stack().blocksCount(), 7);
    // No time has passed, so these blocks must be in place without a jump.
    for (int slot = 3; slot < 7; ++slot) EXPECT_FLOAT_EQ(HeightOf(slot), 0.5f * static_cast<float>(slot));
    EXPECT_EQ(stack().TotalCollectedBlocksCount(), 0);
    EXPECT_FALSE(stack().Blocks()[6]->CanRespawn());
    EXPECT_EQ(stack().Blocks()[6]->CurrentBlockType(), player->CollectableBlockType());
}

TEST_F(InventoryTest, EmptyOperationsStillRaiseTheirEventOnce) {
    stack().SpawnBlocks(player->CollectableBlockType(), 0);
    stack().RemoveBlocks(0);
    stack().DropAllBlocks();
    // One add from SpawnBlocks, two removals from the other calls, and so three haptics and three
    // sounds.
    EXPECT_EQ(added, 1);
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(Count(RaceServices::Haptic::ImpactLight), 3) << "the player feels each operation once";
    EXPECT_EQ(Count(RaceServices::Sound::BlockImpact), 3);
}

TEST_F(InventoryTest, RemovingMoreThanCarriedEmptiesAndSendsBlocksHome) {
    Block* spawned = LooseBlock(player->CollectableBlockType(), {0.5f, 0, 0});
    Frames(3);
    ASSERT_EQ(stack().blocksCount(), 1);
    stack().SpawnBlocks(player->CollectableBlockType(), 2);
    // Slot 0 holds the pickup, slots 1 and 2 the made ones. The Ref lets the test see the block's
    // destruction.
    Engine::Ref<Block> gateMade = stack().Blocks()[2];
    removed = 0;
    // Five asked for, three carried: the stack empties and raises a single event.
    stack().RemoveBlocks(5);
    EXPECT_EQ(stack().blocksCount(), 0);
    EXPECT_EQ(removed, 1);
    // Checked before another frame runs, since the block is back where the player picked it up.
    EXPECT_EQ(spawned->transform().position(), Vec3(0.5f, 0, 0));
    EXPECT_EQ(spawned->transform().parent(), nullptr);
    EXPECT_TRUE(spawned->InteractEnabled());
    Frames(1);
    EXPECT_FALSE(gateMade) << "gate-made blocks are destroyed, not respawned";
}

TEST_F(InventoryTest, DroppedBlocksTurnGreyLooseAndFlyOff) {
    stack().SpawnBlocks(player->CollectableBlockType(), 3);
    // Copied beforehand, because dropping empties the stack's own list.
    std::vector<Engine::Ref<Block>> carried(stack().Blocks().begin(), stack().Blocks().end());
    removed = 0;
    stack().DropAllBlocks();
    EXPECT_EQ(stack().blocksCount(), 0);
    EXPECT_EQ(removed, 1);
    for (auto& b : carried) {
        EXPECT_EQ(b->CurrentBlockType(), BlockType::Default);
        EXPECT_TRUE(b->InteractEnabled());
        EXPECT_EQ(b->transform().parent(), nullptr);
        auto* rb = b->GetComponent<Engine::Rigidbody>();
        EXPECT_FALSE(rb->isKinematic);
        float speed = glm::length(rb->velocity());
        // The launch speed lies between 2 and 5, with a little slack for rounding, and is read
        // before any frame can change it.
        EXPECT_GE(speed, 2 - 1e-3f);
        EXPECT_LE(speed, 5 + 1e-3f);
    }
}

TEST_F(InventoryTest, AnyFinishHidesCarriedBlocksButKeepsTheCount) {
    stack().SpawnBlocks(player->CollectableBlockType(), 2);
    added = removed = 0;
    // Raised by hand, so the stack's reaction is tested without running a race.
    LevelManager::Instance()->OnFinished.Invoke();
    EXPECT_EQ(stack().blocksCount(), 2);
    EXPECT_FALSE(stack().Blocks()[0]->gameObject().activeSelf());
    // Neither counter can go below zero, so a sum of 0 means that no event of either kind was
    // raised.
    EXPECT_EQ(added + removed, 0);
}

}  // namespace
