/*
 * Checks that PoolsManager builds one Pool per template type and routes requests by type name. Get
 * looks the name up directly, while Return and Remove read it from the object's ITypedElement. The
 * build runs when the holder becomes active, so the fixture fills in the fields on an inactive
 * holder first. Unknown names throw from Get, whereas objects that cannot be matched are merely
 * refused.
 */
#include "framework/pools/PoolsManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/pools/ITypedElement.h"
#include "framework/pools/Pool.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;
using namespace Zarvik;

namespace {

// Keeps the type as plain data, so one component can stand for any type. Clones carry the value
// over, which lets the manager find their pool again.
class Typed : public Component, public ITypedElement {
public:
    std::string type;
    std::string TypeAsString() const override { return type; }
};

enum class FloaterKind { Coin, Star };
// These texts must equal the type of the templates, because the pools are keyed by that string.
std::string ToString(FloaterKind kind) { return kind == FloaterKind::Coin ? "Coin" : "Star"; }

struct PoolsManagerFixture : ::testing::Test {
    World world;

    GameObject* MakeTemplate(const std::string& name, const char* type) {
        auto owned = std::make_unique<GameObject>(world, name);
        // A null type leaves the template without an ITypedElement, for the tests of typeless
        // entries.
        if (type) owned->AddComponent<Typed>()->type = type;
        GameObject* raw = owned.get();
        world.StoreTemplate(std::move(owned));
        return raw;
    }

    // Fields are set before creation, as a scene file would set them.
    PoolsManager* MakeManager(const std::vector<GameObject*>& templates, int count = 2, bool withChild = false) {
        GameObject* holder = world.CreateObject("Pools");
        // While the holder is inactive the manager does not start. Activating it below runs the
        // build, so the pools are ready when this helper returns.
        holder->SetActive(false);
        if (withChild) world.CreateObject("Child", &holder->transform());
        auto* manager = holder->AddComponent<PoolsManager>();
        for (GameObject* t : templates) manager->Templates().emplace_back(t);
        manager->SetInitialCountPerType(count);
        holder->SetActive(true);
        return manager;
    }

    // Searches the world and not the manager, so it also finds pools that were built but not
    // registered.
    std::vector<Pool*> RootPools() const { return world.FindAll<Pool>(); }
};

TEST_F(PoolsManagerFixture, BuildsOneRootPoolPerTemplateKeyedByTypeName) {
    GameObject* coin = MakeTemplate("CoinLabel", "Coin");
    GameObject* star = MakeTemplate("StarLabel", "Star");
    PoolsManager* manager = MakeManager({coin, star}, 3);

    EXPECT_EQ(manager->AvailableTypes(), (std::vector<std::string>{"Coin", "Star"}));
    auto pools = RootPools();
    ASSERT_EQ(pools.size(), 2u);
    for (Pool* p : pools) {
        EXPECT_EQ(p->gameObject().name(), "Pool");
        EXPECT_EQ(p->AllItems().size(), 3u);
    }
    EXPECT_EQ(manager->GetPrefab("Star"), star);

    GameObject* clone = manager->Get("Coin");
    // Three clones are numbered 0 to 2 and the last one made is handed out first.
    EXPECT_EQ(clone->name(), "Pooled_CoinLabel_2");
    Typed* typed = manager->Get<Typed, FloaterKind>(FloaterKind::Star);
    EXPECT_EQ(typed->type, "Star");
    EXPECT_EQ(manager->Get<Typed>("Star")->gameObject().parent()->name(), "Pool");

    EXPECT_TRUE(manager->Return(clone));
    EXPECT_FALSE(manager->Return(clone));
    EXPECT_TRUE(manager->Remove(clone));
    // Two Star clones are still out here, so this shows that the call reaches beyond the Coin
    // pool.
    manager->ReturnAll();
    for (Pool* p : pools) EXPECT_TRUE(p->ActiveItems().empty());
    manager->RemoveAll();
    for (Pool* p : pools) EXPECT_TRUE(p->AllItems().empty());
}

TEST_F(PoolsManagerFixture, UnknownTypeNameIsRaisedToCaller) {
    PoolsManager* manager = MakeManager({MakeTemplate("CoinLabel", "Coin")});
    LogCapture log;
    // An unknown name is treated as the caller's error: it throws and leaves the log empty.
    EXPECT_THROW(manager->Get("Gem"), std::out_of_range);
    EXPECT_THROW(manager->Get<Typed>("Gem"), std::out_of_range);
    EXPECT_THROW(manager->GetPrefab("Gem"), std::out_of_range);
    EXPECT_TRUE(log.Records().empty());
}

TEST_F(PoolsManagerFixture, ObjectsWithoutKnownTypeAreNotReturnedOrRemoved) {
    PoolsManager* manager = MakeManager({MakeTemplate("CoinLabel", "Coin")});
    GameObject* untyped = world.CreateObject("Plain");
    GameObject* otherType = world.CreateObject("Gem");
    otherType->AddComponent<Typed>()->type = "Gem";
    // Covers no type, a type without a pool, and null. The cast gives the braced list a single
    // element type. None of them throws, although Get("Gem") would.
    for (GameObject* o : {untyped, otherType, static_cast<GameObject*>(nullptr)}) {
        EXPECT_FALSE(manager->Return(o));
        EXPECT_FALSE(manager->Remove(o));
    }
}

TEST_F(PoolsManagerFixture, SetUpErrorsSkipTheEntryAndGoOn) {
    // Named as its own type, so listing it twice is caught as a duplicate name.
    GameObject* coin = MakeTemplate("Coin", "Coin");
    GameObject* untyped = MakeTemplate("Untyped", nullptr);
    GameObject* sameType = MakeTemplate("OtherCoin", "Coin");
    GameObject* star = MakeTemplate("StarLabel", "Star");
    LogCapture log;
    // Of the six entries, the second coin and the null get no pool. The untyped one and the second
    // Coin type get a pool but no key. That makes four errors, four pools and two types.
    PoolsManager* manager = MakeManager({coin, coin, nullptr, untyped, sameType, star});

    EXPECT_EQ(manager->AvailableTypes(), (std::vector<std::string>{"Coin", "Star"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Coin'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No type found on prefab 'Untyped'"));
    // This template does have a type, but Coin is already taken, and the message is the same as
    // for a missing type.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No type found on prefab 'OtherCoin'"));
    EXPECT_EQ(log.Records().size(), 4u);
    // The pools of the two typeless entries stay in the scene, unregistered.
    EXPECT_EQ(RootPools().size(), 4u);
}

TEST_F(PoolsManagerFixture, ObjectWithChildrenBuildsNothingAndDisablesItself) {
    LogCapture log;
    PoolsManager* manager = MakeManager({MakeTemplate("CoinLabel", "Coin")}, 2, true);
    // The child makes the manager refuse the build: it logs an error and disables itself, and
    // activating the holder still returns normally.
    EXPECT_FALSE(manager->enabled());
    EXPECT_TRUE(manager->AvailableTypes().empty());
    EXPECT_TRUE(RootPools().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Remove all children from this game object: Pools"));
}

}  // namespace
