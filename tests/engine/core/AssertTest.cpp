#include "engine/core/Assert.h"

#include "engine/core/Handle.h"
#include "tests/support/Misuse.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(AssertTest, ABrokenConditionStopsWithItsPlaceTextAndMessageOnlyWhereAssertsAreOn) {
    int evaluated = 0;
    auto broken = [&] { return ++evaluated < 0; };
    if constexpr (AssertsEnabled) {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_DEATH(VORN_ASSERT(broken(), "slot {} of {}", 7, 3),
                     "AssertTest\\.cpp:[0-9]+: assertion 'broken\\(\\)' failed: slot 7 of 3");
        VORN_ASSERT(evaluated == 0, "a kept condition goes on");
    } else {
        VORN_ASSERT(broken(), "never evaluated");
        EXPECT_EQ(evaluated, 0);
    }
}

TEST(AssertTest, AcceptHandleSaysWhatIsWrongWithAHandleNamingItsKind) {
    EXPECT_TRUE(AcceptHandle(HandleUse::Live, "PhysicsWorld", "SetPose", "body"));
    {
        LogCapture log;  // an empty handle is ordinary: a warning in every build
        EXPECT_FALSE(AcceptHandle(HandleUse::None, "Crowd", "Warp", "agent"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Crowd::Warp: empty agent handle"));
    }
    VORN_EXPECT_MISUSE(EXPECT_FALSE(AcceptHandle(HandleUse::Stale, "PhysicsWorld", "SetPose", "body")),
                       "PhysicsWorld::SetPose: stale body handle");
    VORN_EXPECT_MISUSE(EXPECT_FALSE(AcceptHandle(HandleUse::Foreign, "Crowd", "Warp", "agent")),
                       "Crowd::Warp: agent handle from another Crowd");
}

}  // namespace
}  // namespace Engine
