/*
 * Runs Pool in a real World and checks which clones it hands out, takes back, removes or replaces.
 * Clones come from one template stored by the fixture, and the pool's full, active and inactive
 * lists are compared after the steps. Tracer callbacks and the pool's own events write to one
 * shared log, so a test can check their order against each other. Removal takes effect in the
 * lists at once, but the object itself dies when world.Step ends the frame.
 */
#include "framework/pools/Pool.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/pools/PoolableElement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using namespace Zarvik;

namespace {

// Tracers are made by cloning, so they reach the log through a global instead of a pointer set up
// by the test. It survives from test to test, which is why SetUp clears it.
std::vector<std::string> g_events;

class Tracer : public Component {
public:
    void OnEnable() override { g_events.push_back(gameObject().name() + ":enable"); }
    void OnDisable() override { g_events.push_back(gameObject().name() + ":disable"); }
    void OnDestroy() override { g_events.push_back(gameObject().name() + ":destroy"); }
};

struct PoolFixture : ::testing::Test {
    World world;
    GameObject* prefab = nullptr;

    void SetUp() override {
        g_events.clear();
        auto owned = std::make_unique<GameObject>(world, "Label");
        owned->AddComponent<Tracer>();
        // The raw pointer is taken before the move, which leaves owned empty. From then on the
        // world owns the template.
        prefab = owned.get();
        world.StoreTemplate(std::move(owned));
    }

    // Works on clones only: the template has just a Tracer, and the PoolableElement is added by
    // the pool. The name is captured by value, so the handlers do not depend on the clone staying
    // alive.
    static void Listen(GameObject* clone) {
        auto* element = clone->GetComponent<PoolableElement>();
        const std::string& name = clone->name();
        element->OnActivatedEvent.Add([name] { g_events.push_back(name + ":activated"); });
        element->OnDeactivatedEvent.Add([name] { g_events.push_back(name + ":deactivated"); });
    }
};

std::vector<std::string> Names(const std::vector<Ref<GameObject>>& list) {
    std::vector<std::string> out;
    // A Ref turns false when its object is destroyed, so a dead entry shows up as text instead of
    // being dereferenced.
    for (auto& r : list) out.push_back(r ? r->name() : "<dead>");
    return out;
}

// A clone's name is built from the template's name and the number of clones before it, so three
// clones of Label end in 0, 1 and 2.
TEST_F(PoolFixture, CreateTopsUpWithInactiveNamedChildren) {
    Pool* pool = Pool::Create(*prefab, 3, "Pool_Labels");
    EXPECT_EQ(pool->gameObject().name(), "Pool_Labels");
    EXPECT_EQ(pool->gameObject().parent(), nullptr);
    EXPECT_EQ(Names(pool->AllItems()),
              (std::vector<std::string>{"Pooled_Label_0", "Pooled_Label_1", "Pooled_Label_2"}));
    EXPECT_EQ(Names(pool->InactiveItems()), Names(pool->AllItems()));
    EXPECT_TRUE(pool->ActiveItems().empty());
    for (auto& clone : pool->AllItems()) {
        EXPECT_FALSE(clone->activeSelf());
        EXPECT_EQ(clone->parent(), &pool->gameObject());
        EXPECT_EQ(clone->GetComponent<PoolableElement>()->GetPool(), pool);
    }
    EXPECT_EQ(pool->Prefab(), prefab);
}

TEST_F(PoolFixture, EmptyPoolClonesOnFirstGetAndReusesReturnedClone) {
    Pool* pool = Pool::Create(*prefab, 0, "Pool");
    EXPECT_TRUE(pool->AllItems().empty());

    GameObject* first = pool->Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Pooled_Label_0");
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(Names(pool->ActiveItems()), (std::vector<std::string>{"Pooled_Label_0"}));

    EXPECT_TRUE(pool->Return(first));
    EXPECT_FALSE(first->activeSelf());
    // The same pointer comes back and the full list stays at one, so a waiting clone is preferred
    // to making a new one.
    EXPECT_EQ(pool->Get(), first);
    EXPECT_EQ(pool->AllItems().size(), 1u);
}

TEST_F(PoolFixture, HandsOutLastReturnedFirst) {
    Pool* pool = Pool::Create(*prefab, 0, "Pool");
    GameObject* a = pool->Get();
    GameObject* b = pool->Get();
    GameObject* c = pool->Get();
    pool->Return(a);
    pool->Return(b);
    pool->Return(c);
    // Waiting clones work as a stack: returned a, b, c, handed out c, b, a.
    EXPECT_EQ(pool->Get(), c);
    EXPECT_EQ(pool->Get(), b);
    EXPECT_EQ(pool->Get(), a);
    EXPECT_EQ(pool->AllItems().size(), 3u);
}

TEST_F(PoolFixture, ReturnOrRemoveOfForeignOrWaitingObjectIsRefused) {
    Pool* pool = Pool::Create(*prefab, 1, "Pool");
    Pool* other = Pool::Create(*prefab, 0, "Other");
    GameObject* clone = pool->Get();
    GameObject* stranger = world.CreateObject("Stranger");
    LogCapture log;

    EXPECT_TRUE(pool->Return(clone));
    // Refusing the second return keeps the clone from being listed twice and handed to two users.
    // Only Return refuses a waiting clone; Remove accepts one, as the next test shows.
    EXPECT_FALSE(pool->Return(clone));
    EXPECT_EQ(pool->InactiveItems().size(), 1u);
    EXPECT_FALSE(pool->Return(stranger));
    EXPECT_FALSE(pool->Remove(stranger));
    EXPECT_FALSE(other->Return(clone));
    EXPECT_FALSE(other->Remove(clone));
    EXPECT_FALSE(pool->Return(nullptr));
    // A refusal is told by the false result alone, with nothing logged.
    EXPECT_TRUE(log.Records().empty());
    EXPECT_EQ(pool->AllItems().size(), 1u);
}

TEST_F(PoolFixture, SerialIsListSizeSoNamesCanRepeatAfterRemoval) {
    Pool* pool = Pool::Create(*prefab, 3, "Pool");
    GameObject* second = pool->AllItems()[1].Get();
    // This leaves clones 0 and 2, a list of size 2, so the next new clone is numbered 2 as well.
    // Names therefore do not identify a clone.
    EXPECT_TRUE(pool->Remove(second));
    // Both waiting clones are handed out first; the third Get clones.
    pool->Get();
    pool->Get();
    GameObject* fresh = pool->Get();
    EXPECT_EQ(fresh->name(), "Pooled_Label_2");
    EXPECT_EQ(Names(pool->AllItems()),
              (std::vector<std::string>{"Pooled_Label_0", "Pooled_Label_2", "Pooled_Label_2"}));
}

TEST_F(PoolFixture, ActivationAndDeactivationAreAnnouncedAfterTheStateChange) {
    Pool* pool = Pool::Create(*prefab, 1, "Pool");
    GameObject* clone = pool->AllItems()[0].Get();
    // The clone is taken from the full list, not from Get, so that the handlers are in place
    // before its first activation.
    Listen(clone);
    g_events.clear();

    pool->Get();
    pool->Return(clone);
    EXPECT_EQ(g_events, (std::vector<std::string>{"Pooled_Label_0:enable", "Pooled_Label_0:activated",
                                                  "Pooled_Label_0:disable", "Pooled_Label_0:deactivated"}));
}

TEST_F(PoolFixture, RemovingHandedOutCloneDeactivatesThenDestroysAtEndOfFrame) {
    Pool* pool = Pool::Create(*prefab, 1, "Pool");
    GameObject* clone = pool->Get();
    Listen(clone);
    Ref<GameObject> ref(clone);
    g_events.clear();

    EXPECT_TRUE(pool->Remove(clone));
    EXPECT_TRUE(pool->AllItems().empty());
    EXPECT_TRUE(pool->ActiveItems().empty());
    EXPECT_TRUE(pool->InactiveItems().empty());
    // The lists have dropped the clone, but the object lives on until the step below, so
    // references to it still work for the rest of this frame.
    EXPECT_TRUE(ref);
    world.Step(1.0f / 60);
    EXPECT_FALSE(ref);
    EXPECT_EQ(g_events, (std::vector<std::string>{"Pooled_Label_0:disable", "Pooled_Label_0:deactivated",
                                                  "Pooled_Label_0:destroy"}));
    EXPECT_FALSE(pool->Remove(clone));
}

TEST_F(PoolFixture, CloneDestroyedFromOutsideIsNotHandedOut) {
    Pool* pool = Pool::Create(*prefab, 1, "Pool");
    world.DestroyImmediate(pool->AllItems()[0].Get());

    GameObject* clone = pool->Get();
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->activeInHierarchy());
    // The dead entry still counted when the new clone was numbered, hence 1 and not 0.
    EXPECT_EQ(clone->name(), "Pooled_Label_1");
}

TEST_F(PoolFixture, ReturnAllAndRemoveAllWalkTheirListsInOrder) {
    Pool* pool = Pool::Create(*prefab, 0, "Pool");
    std::vector<GameObject*> clones{pool->Get(), pool->Get(), pool->Get()};
    for (GameObject* c : clones) Listen(c);
    g_events.clear();

    // The active list goes from 0, 1, 2 to 0, 2 here, and to 0, 2, 1 after the next Get. ReturnAll
    // follows that order, not the order of creation.
    pool->Return(clones[1]);
    pool->Get();  // clone 1 is handed out again, last
    g_events.clear();
    pool->ReturnAll();
    EXPECT_EQ(g_events, (std::vector<std::string>{"Pooled_Label_0:disable", "Pooled_Label_0:deactivated",
                                                  "Pooled_Label_2:disable", "Pooled_Label_2:deactivated",
                                                  "Pooled_Label_1:disable", "Pooled_Label_1:deactivated"}));
    EXPECT_EQ(pool->InactiveItems().size(), 3u);

    pool->RemoveAll();
    world.Step(1.0f / 60);
    EXPECT_TRUE(pool->AllItems().empty());
    EXPECT_TRUE(pool->gameObject().children().empty());
}

TEST_F(PoolFixture, PoolWithoutTemplateHandsOutNothing) {
    GameObject* holder = world.CreateObject("Holder");
    Pool* pool = holder->AddComponent<Pool>();
    LogCapture log;
    EXPECT_EQ(pool->Get(), nullptr);
    EXPECT_EQ(pool->Get<Tracer>(), nullptr);
    // Each failed Get logs one record and returns null, without throwing or creating a child.
    EXPECT_EQ(log.Records().size(), 2u);
    EXPECT_TRUE(holder->children().empty());
}

TEST_F(PoolFixture, PoolableElementSendsItsCloneBack) {
    Pool* pool = Pool::Create(*prefab, 0, "Pool");
    Tracer* tracer = pool->Get<Tracer>();
    ASSERT_NE(tracer, nullptr);
    auto* element = tracer->GetComponent<PoolableElement>();
    EXPECT_TRUE(element->Return());
    EXPECT_FALSE(element->Return());
    // The clone is already waiting in the pool at this point, and removal through its element
    // still succeeds.
    EXPECT_TRUE(element->Remove());
    EXPECT_TRUE(pool->AllItems().empty());

    GameObject* loose = world.CreateObject("Loose");
    // An element on an object that came from no pool has nowhere to go, so both calls just answer
    // false.
    auto* orphan = loose->AddComponent<PoolableElement>();
    EXPECT_FALSE(orphan->Return());
    EXPECT_FALSE(orphan->Remove());
}

}  // namespace
