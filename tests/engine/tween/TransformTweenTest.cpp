/*
 * Runs the transform tweens on a real object in a stepped world and checks where position, scale
 * and rotation pass through and end. Most tests step whole frames and compare the final transform
 * exactly or within a small tolerance. The rotation test steps the tween system by hand instead,
 * to look at the exact middle of a turn.
 */
#include "engine/tween/TransformTween.h"

#include "TweenFixture.h"

#include <glm/gtc/epsilon.hpp>

#include <algorithm>

using namespace Engine;

namespace {
// t refers into the object, so it must not be used once the object has been destroyed.
class TransformTweenTest : public TweenFixture {
protected:
    GameObject* object = world.CreateObject("Block");
    Transform& t = object->transform();
};

bool Near(Vec3 a, Vec3 b, float eps = 1e-4f) { return glm::all(glm::epsilonEqual(a, b, eps)); }
}  // namespace

TEST_F(TransformTweenTest, MovesScalesAndMovesOneAxis) {
    GameObject* parent = world.CreateObject("Parent");
    parent->transform().SetPosition({10, 0, 0});
    t.SetParent(&parent->transform(), false);
    t.SetLocalPosition({1, 2, 3});
    // The goal is in world space: with the parent at x = 10, the local position has to become
    // (-10, 5, 0).
    TransformTween::Move(t, {0, 5, 0}, 0.5f);
    TransformTween::LocalScale(t, Vec3(0), Vec3(2), 0.5f);
    // A scale tween with a given start writes that start at once, before the first step.
    EXPECT_EQ(t.localScale(), Vec3(0));
    Run(0.5f);
    EXPECT_TRUE(Near(t.position(), {0, 5, 0}));
    EXPECT_EQ(t.localScale(), Vec3(2));

    // Axis 1 is y. x and z are changed while the tween runs, and must still hold the new values at
    // the end.
    TransformTween::LocalMoveAxis(t, 1, 7, 0.5f);
    t.SetLocalPosition({-3, t.localPosition().y, 4});  // other axes are not the tween's
    Run(0.5f);
    EXPECT_TRUE(Near(t.localPosition(), {-3, 7, 4}));
}

TEST_F(TransformTweenTest, PunchShakesAndReturnsToTheStartScale) {
    struct Case {
        float elasticity;
        float minBelowStart;
    } cases[] = {{1.0f, -0.3f}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elasticity);
        t.SetLocalScale(Vec3(1));
        TransformTween::PunchScale(t, Vec3(0.5f), 0.5f, 5, c.elasticity).SetEase("Linear");
        float highest = 1, lowest = 1;
        // 40 frames are about 0.67 seconds, enough to finish the 0.5 second punch and settle.
        for (int i = 0; i < 40; ++i) {
            world.Step(Frame);
            highest = std::max(highest, t.localScale().x);
            lowest = std::min(lowest, t.localScale().x);
        }
        EXPECT_EQ(t.localScale(), Vec3(1));
        EXPECT_GT(highest, 1.3f);
        // The peak stays within the start scale plus the punch, 1 + 0.5.
        EXPECT_LE(highest, 1.5f);
        // With elasticity 0 the scale never dips below its start. With elasticity 1 it swings
        // through to the other side, below 1 - 0.3 = 0.7.
        if (c.elasticity == 0)
            EXPECT_GE(lowest, 1.0f);
        else
            EXPECT_LT(lowest, 1 + c.minBelowStart);
    }
}

TEST_F(TransformTweenTest, JumpLandsOnTheTargetAfterOneHopOfTheGivenPower) {
    t.SetLocalPosition({0, 0, 0});
    TransformTween::LocalJump(t, {4, 0, 2}, 1.0f, 1, 0.5f);
    float apex = 0;
    Vec3 atApex{};
    for (int i = 0; i < 40; ++i) {
        world.Step(Frame);
        if (t.localPosition().y > apex) {
            apex = t.localPosition().y;
            atApex = t.localPosition();
        }
    }
    EXPECT_EQ(t.localPosition(), Vec3(4, 0, 2));
    // The height is sampled once per frame, so the highest sample may fall just short of the true
    // top.
    EXPECT_NEAR(apex, 1.0f, 0.01f);
    EXPECT_NEAR(atApex.x, 2.0f, 0.2f);  // the top is halfway along the path
}

TEST_F(TransformTweenTest, ShortestWayAndEulerDirectTurnDifferently) {
    // Starts from no rotation, measures the yaw at half time, then runs the second half so that no
    // tween is left over for the next call.
    auto yawAtHalf = [&](Vec3 target, RotateMode mode) {
        t.SetLocalRotation(QuatIdentity());
        TransformTween::LocalRotate(t, target, 1, mode).SetEase("Linear");
        tweens.Update(0.5f, 0.5f);
        Vec3 forward = t.localRotation() * Vec3(0, 0, 1);
        tweens.Update(0.5f, 0.5f);
        // The angle comes from where the forward axis points and lies between -180 and 180. A half
        // turn may therefore come out with either sign, hence the abs in the first check.
        return glm::degrees(std::atan2(forward.x, forward.z));
    };
    EXPECT_NEAR(std::abs(yawAtHalf({0, 360, 0}, RotateMode::EulerDirect)), 180, 0.1f);  // a full spin
    EXPECT_NEAR(yawAtHalf({0, 360, 0}, RotateMode::Shortest), 0, 0.1f);                 // already there
    EXPECT_NEAR(yawAtHalf({0, 270, 0}, RotateMode::Shortest), -45, 0.1f);               // the short way is -90
    EXPECT_NEAR(yawAtHalf({0, -90, 0}, RotateMode::EulerDirect), -45, 0.1f);
    // Looks at the end of the last turn above: -90 degrees reads back as 270.
    EXPECT_TRUE(Near(t.localEulerAngles(), {0, 270, 0}, 1e-3f));
}

TEST_F(TransformTweenTest, DestroyedObjectStopsItsTweens) {
    Tween move = TransformTween::LocalMove(t, {1, 1, 1}, 1);
    Tween punch = TransformTween::PunchScale(t, Vec3(1), 1);
    Steps(2);
    world.Destroy(object);
    // The tweens are never killed by hand; they must notice the loss of their object during these
    // frames.
    Steps(3);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(punch.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}
