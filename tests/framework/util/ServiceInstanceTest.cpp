/*
 * Creates two services in a row under each duplicate rule and follows what becomes of the second.
 * Creation runs OnCreate at once, which claims a static reference; the first object keeps it, and
 * the second is refused and removed as the rule says. State is read right after creation and again
 * after one frame, because most rules delay the removal.
 */
#include "framework/util/ServiceInstance.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Zarvik;

namespace {

struct Service : Component {
    // Static because every Service competes for it; it outlives each case's World and so needs
    // resetting by hand.
    static inline Ref<Service> instance;
    static inline DuplicateRule rule;
    bool created = false;
    void OnCreate() override {
        // Return at once when refused: under DestroyImmediately this object is already gone.
        if (!ClaimServiceInstance(instance, *this, rule)) return;
        created = true;
    }
};

TEST(ServiceInstanceTest, TheFirstStaysForTheProcessAndASecondGoesByItsRule) {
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
        Service::instance.Reset();
        // Must be set before AddComponent, since OnCreate reads it there.
        Service::rule = c.rule;
        auto* first = world.CreateObject("Service")->AddComponent<Service>();
        ASSERT_TRUE(first->created);
        EXPECT_EQ(first->gameObject().scene(), &world.PersistentScene());

        LogCapture log;
        // A Ref turns false once its object is destroyed, which a raw pointer could not show.
        Ref<GameObject> second(world.CreateObject("Service"));
        second->AddComponent<Service>();
        EXPECT_EQ(static_cast<bool>(second), c.existsAfterCreation);
        if (second) {
            EXPECT_EQ(second->activeSelf(), c.activeAfterCreation);
        }
        EXPECT_EQ(log.Contains(LogLevel::Warning, "Service already exists."), c.logged);
        world.Step(1.0f / 60);
        EXPECT_FALSE(second);
        EXPECT_EQ(Service::instance.Get(), first);
    }
    Service::instance.Reset();
}

}  // namespace
