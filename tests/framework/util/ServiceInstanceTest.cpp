#include "framework/util/ServiceInstance.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Zarvik;

namespace {

struct Service : Component {
    static inline DuplicateRule rule;
    bool created = false;
    void OnCreate() override {
        if (!ClaimServiceInstance(*this, rule)) return;
        created = true;
    }
};

TEST(ServiceInstanceTest, TheFirstStaysForTheWorldAndASecondGoesByItsRule) {
    struct Case {
        const char* name;
        DuplicateRule rule;
        bool activeAfterCreation;  // before the end of the frame
        bool existsAfterCreation;
        bool logged;
    } cases[] = {
        {"destroy", DuplicateRule::Destroy(), true, true, false},
        {"deactivate and destroy", DuplicateRule::DeactivateAndDestroy(), false, true, false},
        {"destroy immediately", DuplicateRule::DestroyImmediately(), false, false, false},
        {"log and destroy", DuplicateRule::LogAndDestroy(LogLevel::Warning, "Service already exists."), true, true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Service::rule = c.rule;
        auto* first = world.CreateObject("Service")->AddComponent<Service>();
        ASSERT_TRUE(first->created);
        EXPECT_EQ(first->gameObject().scene(), &world.PersistentScene());

        LogCapture log;
        Ref<GameObject> second(world.CreateObject("Service"));
        second->AddComponent<Service>();
        EXPECT_EQ(static_cast<bool>(second), c.existsAfterCreation);
        if (second) {
            EXPECT_EQ(second->activeSelf(), c.activeAfterCreation);
        }
        EXPECT_EQ(log.Contains(LogLevel::Warning, "Service already exists."), c.logged);
        world.Step(1.0f / 60);
        EXPECT_FALSE(second);
        EXPECT_EQ(ServiceRegistry::Current<Service>(), first);
        EXPECT_EQ(ServiceRegistry::Of(world).Find<Service>(), first);
    }
}

// Each world finds its own services; the accessors read the current world's, and none once
// the service's object is gone.
TEST(ServiceInstanceTest, EachWorldHasItsOwnServicesWhileTheirObjectsLive) {
    World outer;
    auto* first = outer.CreateObject("Service")->AddComponent<Service>();
    {
        World inner;
        EXPECT_EQ(ServiceRegistry::Current<Service>(), nullptr) << "the current world has none yet";
        auto* own = inner.CreateObject("Service")->AddComponent<Service>();
        EXPECT_TRUE(own->created) << "another world's service is no duplicate";
        EXPECT_EQ(ServiceRegistry::Current<Service>(), own);
    }
    EXPECT_EQ(ServiceRegistry::Current<Service>(), first);
    outer.DestroyImmediate(&first->gameObject());
    EXPECT_EQ(ServiceRegistry::Current<Service>(), nullptr);
}

}  // namespace
