#include "engine/core/SlotPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

struct ThingTag;
using ThingHandle = Handle<ThingTag>;
using Things = SlotPool<std::string, ThingTag>;

TEST(SlotPoolTest, AValueInitialisedHandleIsNoneEvenBesideALiveSlotZero) {
    Things pool;
    ThingHandle first = pool.Add();
    ASSERT_EQ(first.index, 0u);
    EXPECT_TRUE(first);
    EXPECT_FALSE(ThingHandle{});
    EXPECT_NE(ThingHandle{}, first);
    EXPECT_FALSE(pool.IsLive(ThingHandle{}));
    EXPECT_EQ(pool.Get(ThingHandle{}), nullptr);
    EXPECT_EQ(pool.Get(ThingHandle{7, 1, first.pool}), nullptr);  // an index the pool never made
}

TEST(SlotPoolTest, AFreedSlotsHandleStaysStaleAfterTheSlotIsReused) {
    Things pool;
    ThingHandle old = pool.Add();
    pool[old.index] = "old";
    pool.Free(old);
    EXPECT_EQ(pool.Get(old), nullptr);
    ThingHandle reused = pool.Add();
    ASSERT_EQ(reused.index, old.index);
    EXPECT_NE(reused, old);
    EXPECT_EQ(pool.Get(old), nullptr);
    // Indexing takes a bare slot number while Get takes the whole handle; for a current handle
    // both must reach the same element.
    EXPECT_EQ(pool.Get(reused), &pool[reused.index]);
    pool.Free(old);  // a stale free leaves the new owner alone
    EXPECT_TRUE(pool.IsLive(reused));
    EXPECT_EQ(pool.LiveCount(), 1u);
}

// What a physics world or crowd decides to trap on.
TEST(SlotPoolTest, CheckTellsLiveEmptyStaleAndForeignHandlesApart) {
    Things pool, other;
    ThingHandle live = pool.Add();
    ThingHandle freed = pool.Add();
    pool.Free(freed);
    ThingHandle reused = pool.Add();  // takes freed's slot
    ThingHandle elsewhere = other.Add();
    ThingHandle unmade{live.index + 5, 1, live.pool};
    ASSERT_EQ(reused.index, freed.index);
    ASSERT_EQ(elsewhere.index, live.index);
    const struct {
        const char* name;
        ThingHandle handle;
        HandleUse use;
    } cases[] = {
        {"live", live, HandleUse::Live},
        {"reused slot's new handle", reused, HandleUse::Live},
        {"none", ThingHandle{}, HandleUse::None},
        {"freed, slot reused since", freed, HandleUse::Stale},
        {"same slot and generation, other pool", elsewhere, HandleUse::Foreign},
        {"a slot the pool never made", unmade, HandleUse::Foreign},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pool.Check(c.handle), c.use);
        EXPECT_EQ(pool.IsLive(c.handle), c.use == HandleUse::Live);
    }
    pool.Free(elsewhere);  // another pool's handle frees nothing here
    EXPECT_TRUE(pool.IsLive(live));
    EXPECT_EQ(other.Check(elsewhere), HandleUse::Live);
}

// Replays depend on it: the slot freed last is taken first, then new slots at the end.
TEST(SlotPoolTest, ReusesTheSlotFreedLastFirstThenAddsAtTheEnd) {
    Things pool;
    std::vector<ThingHandle> made;
    for (int i = 0; i < 4; ++i) made.push_back(pool.Add());
    pool.Free(made[1]);
    pool.Free(made[3]);
    pool.Free(made[0]);
    std::vector<std::uint32_t> order;
    for (int i = 0; i < 4; ++i) order.push_back(pool.Add().index);
    // Slots 1, 3 and 0 were freed in that order, so they come back as 0, 3, 1. The fourth Add
    // finds no free slot and appends slot 4, which makes five in all.
    EXPECT_EQ(order, (std::vector<std::uint32_t>{0, 3, 1, 4}));
    EXPECT_EQ(pool.SlotCount(), 5u);
}

TEST(SlotPoolTest, VisitsLiveSlotsInSlotOrder) {
    Things pool;
    for (const char* name : {"a", "b", "c", "d"}) pool[pool.Add().index] = name;
    pool.Free(pool.HandleAt(1));
    pool.Free(pool.HandleAt(0));
    pool[pool.Add().index] = "e";  // takes slot 0
    std::string seen;
    pool.ForEachLive([&](std::string& value) { seen += value; });
    // Slot 1 is empty and "e" sits in slot 0, so the order follows the slot index and not the time
    // of adding.
    EXPECT_EQ(seen, "ecd");
}

// A slot that has issued its last generation never comes back: wrapping round would make
// a handle from long ago name whatever lives there next.
TEST(SlotPoolTest, RetiresASlotOnceItHasIssuedItsLastGeneration) {
    struct Tag;
    // The limit of 3 lets the loop use up slot 0, whose handles carry generations 1, 2 and 3.
    SlotPool<int, Tag, 3> pool;
    std::vector<Handle<Tag>> issued;
    for (int use = 0; use < 3; ++use) {
        issued.push_back(pool.Add());
        pool.Free(issued.back());
    }
    ASSERT_EQ(issued.back().index, 0u);
    ASSERT_EQ(issued.back().generation, 3u);
    Handle<Tag> next = pool.Add();
    EXPECT_EQ(next.index, 1u);
    EXPECT_EQ(next.generation, 1u);
    for (Handle<Tag> old : issued) EXPECT_FALSE(pool.IsLive(old)) << old.generation;
}

TEST(SlotPoolTest, AnExpiredSlotKeepsItsValueAndIsNotReusedUntilReclaimed) {
    Things pool;
    ThingHandle dying = pool.Add();
    pool[dying.index] = "still here";
    // Expire ends the handle at once but holds the slot back from Add, so the value can still be
    // read by index until Reclaim.
    pool.Expire(dying.index);
    EXPECT_FALSE(pool.IsLive(dying));
    ThingHandle other = pool.Add();
    EXPECT_NE(other.index, dying.index);
    EXPECT_EQ(pool[dying.index], "still here");
    pool.Reclaim(dying.index);
    EXPECT_EQ(pool.Add().index, dying.index);
}

TEST(SlotPoolTest, ValuesStayWhereTheyAreWhileThePoolGrows) {
    Things pool;
    ThingHandle first = pool.Add();
    pool[first.index] = "first";
    const std::string* address = pool.Get(first);
    // Storage that moved its elements on growth, as std::vector does when it reallocates, would
    // leave the saved address dangling.
    for (int i = 0; i < 1000; ++i) pool.Add();
    EXPECT_EQ(pool.Get(first), address);
    EXPECT_EQ(*address, "first");
}

}  // namespace
