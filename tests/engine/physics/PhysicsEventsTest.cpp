#include "LevelShape.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Test::LevelShape;

// Records every event with the step it came in, like a contact-listener log.
class PhysicsEventsTest : public ::testing::Test {
protected:
    struct Logged {
        int step;
        PhysicsEvent event;
    };
    PhysicsWorld world;
    std::vector<Logged> log;
    int steps = 0;

    // Rounds to the nearest whole number of steps, so a quotient just below an integer does not
    // lose one: kFixedStep gives one step and 0.1 gives five. Events are logged before the counter
    // goes up, so those of the first step carry number 0, and the numbering runs on across calls.
    void StepFor(float seconds) {
        for (long i = 0; i < std::lround(seconds / PhysicsWorld::kFixedStep); ++i) {
            for (const PhysicsEvent& e : world.Step()) log.push_back({steps, e});
            ++steps;
        }
    }
    // The order of the pair matters: an event that names the same two bodies the other way round
    // is not counted, so these counts also check which body is reported as a.
    int Count(PhysicsEventType type, BodyHandle a, BodyHandle b) const {
        int n = 0;
        for (const Logged& l : log) n += l.event.type == type && l.event.a == a && l.event.b == b;
        return n;
    }
    int Count(PhysicsEventType type) const {
        int n = 0;
        for (const Logged& l : log) n += l.event.type == type;
        return n;
    }
    // Stands 2 tall with radius 0.5 and without gravity, so it stays at its height unless a test
    // moves it. The user id 42 lets events be traced back to it.
    BodyHandle Capsule(glm::vec3 position, BodyType type) {
        BodyDesc d;
        d.shape = CollisionShape::Capsule(0.5f, 2);
        d.type = type;
        d.position = position;
        d.useGravity = false;
        d.userId = 42;
        return world.CreateBody(d);
    }
};

enum class Drive { Velocity, KinematicPose };

// Adds the parameter to the shared fixture, so the test below runs once for each Drive with a new
// world and an empty log.
class TriggerCrossingTest : public PhysicsEventsTest, public ::testing::WithParamInterface<Drive> {};

// Both ways the game moves racers: a dynamic body by velocity, a kinematic one by pose.
TEST_P(TriggerCrossingTest, CapsuleCrossingATriggerEntersOnceAndExitsOnce) {
    BodyHandle trigger = LevelShape::Box(world, {0, 1, 0}, {1, 1, 1}, true);
    world.SetUserId(trigger, 9);
    bool kinematic = GetParam() == Drive::KinematicPose;
    BodyHandle racer = Capsule({-4, 1, 0}, kinematic ? BodyType::Kinematic : BodyType::Dynamic);
    for (int i = 0; i < 100; ++i) {
        // Both ways advance 0.08 per step: directly by pose, or as 4 units per second over a step
        // of 0.02. From x -4, 100 steps end near x 4, clear of the trigger.
        if (kinematic)
            world.SetPosition(racer, world.Position(racer) + glm::vec3(0.08f, 0, 0));
        else
            world.SetVelocity(racer, {4, 0, 0});
        StepFor(PhysicsWorld::kFixedStep);
    }
    ASSERT_GT(world.Position(racer).x, 3);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].event.type, PhysicsEventType::TriggerEnter);
    EXPECT_EQ(log[1].event.type, PhysicsEventType::TriggerExit);
    for (const Logged& l : log) {
        EXPECT_EQ(l.event.a, trigger);
        EXPECT_EQ(l.event.b, racer);
        EXPECT_EQ(l.event.userA, 9u);
        EXPECT_EQ(l.event.userB, 42u);
    }
    // Entered when the capsule's edge passed x = -1, left when it passed x = 1. A pose set
    // before the step is seen by that step; a velocity moves the body after detection.
    auto seenAt = [&](int step) { return -4 + 0.08f * (step + (kinematic ? 1 : 0)); };
    // First touch is at x -1.5, the trigger's face less the capsule's radius. By pose, step 30 is
    // seen at -1.52 and step 31 at -1.44, so the enter is due around there. The tolerance of 0.2
    // allows two steps either way.
    EXPECT_NEAR(seenAt(log[0].step), -1.5f, 0.2f);
    EXPECT_NEAR(seenAt(log[1].step), 1.5f, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Drives, TriggerCrossingTest, ::testing::Values(Drive::Velocity, Drive::KinematicPose),
                         [](const auto& info) { return info.param == Drive::Velocity ? "Velocity" : "KinematicPose"; });

TEST_F(PhysicsEventsTest, TriggerPushesNothing) {
    LevelShape::Box(world, {0, 1, 0}, {1, 1, 1}, true);
    BodyHandle racer = Capsule({-3, 1, 0}, BodyType::Dynamic);
    world.SetVelocity(racer, {3, 0, 0});
    // Two seconds at 3 units per second carry the racer from x -3 to 3, through the whole trigger,
    // so a push would show in its speed or as a sideways drift.
    StepFor(2);
    EXPECT_NEAR(world.Velocity(racer).x, 3, 1e-4f);
    EXPECT_NEAR(world.Position(racer).z, 0, 1e-4f);
}

TEST_F(PhysicsEventsTest, DisablingEndsPairsSilentlyAndReenablingEntersAgain) {
    BodyHandle trigger = LevelShape::Box(world, {0, 1, 0}, {2, 2, 2}, true);
    BodyHandle racer = Capsule({0, 1, 0}, BodyType::Kinematic);
    StepFor(0.1f);
    ASSERT_EQ(Count(PhysicsEventType::TriggerEnter, trigger, racer), 1);

    struct Case {
        const char* name;
        bool disableTrigger;
    };
    // The overlap can be ended from either side. Each pass leaves the pair enabled and
    // overlapping, which is what the next pass and the destruction below start from.
    for (Case c : {Case{"racer", false}, Case{"trigger", true}}) {
        SCOPED_TRACE(c.name);
        BodyHandle toggled = c.disableTrigger ? trigger : racer;
        log.clear();
        world.SetEnabled(toggled, false);
        StepFor(0.5f);
        EXPECT_TRUE(log.empty()) << "disabled: no exit and nothing else";
        world.SetEnabled(toggled, true);
        StepFor(0.5f);
        EXPECT_EQ(Count(PhysicsEventType::TriggerEnter, trigger, racer), 1);
        // The enter is the only event: no late exit for the overlap that disabling ended.
        EXPECT_EQ(log.size(), 1u);
    }
    log.clear();
    world.DestroyBody(racer);
    StepFor(0.2f);
    EXPECT_TRUE(log.empty()) << "a destroyed body ends its pairs without an exit";
}

TEST_F(PhysicsEventsTest, ContactBeginsOncePerTouchAndAgainAfterParting) {
    BodyHandle island = LevelShape::Box(world, {0, -1, 0}, {10, 1, 10});
    BodyDesc d;
    d.shape = CollisionShape::Box(glm::vec3(0.25f));
    d.type = BodyType::Dynamic;
    d.position = {0, 1, 0};
    BodyHandle block = world.CreateBody(d);
    StepFor(3);
    // The total without a pair rules out the same touch being reported a second time with the
    // bodies swapped.
    EXPECT_EQ(Count(PhysicsEventType::ContactBegin), 1);
    EXPECT_EQ(Count(PhysicsEventType::ContactBegin, island, block), 1);

    // Throws the resting block clear of the island, so its landing is a new touch and adds a
    // second begin.
    world.AddVelocityChange(block, {0, 5, 0});
    StepFor(3);
    EXPECT_EQ(Count(PhysicsEventType::ContactBegin, island, block), 2);
    EXPECT_EQ(Count(PhysicsEventType::TriggerEnter) + Count(PhysicsEventType::TriggerExit), 0);
}

TEST_F(PhysicsEventsTest, KinematicAgainstStaticSolidRaisesNothing) {
    LevelShape::Box(world, {0, -1, 0}, {10, 1, 10});
    // The capsule reaches 1 below its centre, so at y 0.9 it is 0.1 deep in the ground and stays
    // in overlap throughout.
    BodyHandle racer = Capsule({0, 0.9f, 0}, BodyType::Kinematic);  // sunk into the ground
    for (int i = 0; i < 20; ++i) {
        world.SetPosition(racer, world.Position(racer) + glm::vec3(0.05f, 0, 0));
        StepFor(PhysicsWorld::kFixedStep);
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsEventsTest, EventsOfOneStepComeExitsFirstThenInCreationOrder) {
    BodyHandle first = LevelShape::Box(world, {0, 1, 0}, {1, 1, 1}, true);
    BodyHandle second = LevelShape::Box(world, {0.5f, 1, 0}, {1, 1, 1}, true);
    BodyHandle far = LevelShape::Box(world, {20, 1, 0}, {1, 1, 1}, true);
    BodyHandle racer = Capsule({0, 1, 0}, BodyType::Kinematic);
    BodyHandle other = Capsule({0.2f, 1, 3}, BodyType::Kinematic);
    // Brought in from z 3 before the first step, so all four overlaps begin in that one step and
    // their order can be compared. The pairs are sorted by trigger first, then by capsule, both in
    // order of creation.
    world.SetPosition(other, {0.2f, 1, 0});
    StepFor(PhysicsWorld::kFixedStep);
    ASSERT_EQ(log.size(), 4u);
    BodyHandle expected[4][2] = {{first, racer}, {first, other}, {second, racer}, {second, other}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(log[i].event.type, PhysicsEventType::TriggerEnter);
        EXPECT_EQ(log[i].event.a, expected[i][0]) << i;
        EXPECT_EQ(log[i].event.b, expected[i][1]) << i;
    }
    log.clear();
    // One jump takes the racer out of two triggers and into a third, so exits and an enter fall in
    // the same step. The other capsule stays where it is and adds nothing.
    world.SetPosition(racer, {20, 1, 0});
    StepFor(PhysicsWorld::kFixedStep);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].event.type, PhysicsEventType::TriggerExit);
    EXPECT_EQ(log[0].event.a, first);
    EXPECT_EQ(log[1].event.type, PhysicsEventType::TriggerExit);
    EXPECT_EQ(log[1].event.a, second);
    EXPECT_EQ(log[2].event.type, PhysicsEventType::TriggerEnter);
    EXPECT_EQ(log[2].event.a, far);
}

TEST_F(PhysicsEventsTest, TriggerMeetingTriggerReportsTheFirstCreatedAsA) {
    BodyHandle bridge = LevelShape::Box(world, {0, 1, 0}, {3, 1, 1}, true);
    BodyDesc d;
    d.shape = CollisionShape::Sphere(0.5f);
    d.type = BodyType::Kinematic;
    d.isTrigger = true;
    d.position = {-6, 1, 0};
    BodyHandle pickup = world.CreateBody(d);
    world.SetPosition(pickup, {0, 1, 0});
    StepFor(PhysicsWorld::kFixedStep);
    // Both bodies are triggers, so that role cannot decide which is a; the bridge comes first
    // because it was created first.
    EXPECT_EQ(Count(PhysicsEventType::TriggerEnter, bridge, pickup), 1);
}

TEST_F(PhysicsEventsTest, SwitchingATriggerToSolidEndsItsOverlapsSilently) {
    BodyHandle volume = LevelShape::Box(world, {0, 1, 0}, {1, 1, 1}, true);
    BodyHandle racer = Capsule({0, 1, 0}, BodyType::Kinematic);
    StepFor(0.1f);
    ASSERT_EQ(log.size(), 1u);
    log.clear();
    // The racer has not moved, so an exit here could only come from the switch itself. As a solid,
    // the static volume raises no contact with a kinematic body either.
    world.SetTrigger(volume, false);
    StepFor(0.2f);
    EXPECT_TRUE(log.empty());
    world.SetTrigger(volume, true);
    // A move of 0.01 leaves the racer deep inside, so the enter comes from the overlap being taken
    // up anew, not from crossing a face.
    world.SetPosition(racer, {0, 1.01f, 0});
    StepFor(0.1f);
    EXPECT_EQ(Count(PhysicsEventType::TriggerEnter, volume, racer), 1);
}

// Overlap is decided on the true surfaces: a capsule's rounded ends, a box's corners and a
// shape's offset from its body all count, to within a hair.
struct OverlapCase {
    const char* name;
    CollisionShape trigger;  // at the origin
    glm::vec3 capsuleAt;     // a capsule of radius 0.5, 2 tall, standing
    bool overlaps;
};

class TriggerOverlapTest : public PhysicsEventsTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(TriggerOverlapTest, EntersOnlyWhenTheSurfacesMeet) {
    const OverlapCase& c = GetParam();
    BodyDesc d;
    d.shape = c.trigger;
    d.isTrigger = true;
    BodyHandle trigger = world.CreateBody(d);
    BodyHandle racer = Capsule(c.capsuleAt, BodyType::Kinematic);
    StepFor(0.1f);
    // Both bodies are placed before the first step and stay put, so an overlap gives one enter
    // over the five steps, and a gap gives none.
    EXPECT_EQ(Count(PhysicsEventType::TriggerEnter, trigger, racer), c.overlaps ? 1 : 0) << c.name;
}

// The pairs sit about 0.02 either side of touching. A box side at 1 plus radius 0.5 touches at
// 1.5, and a box top plus half the capsule's height at 2. Against the corner, a capsule at 1.38 is
// 0.54 away along the diagonal and misses, while 1.33 gives 0.47 and meets, though comparing
// bounds alone would report both. The offset capsule's lower end is at y 3, which the racer's top
// reaches at 3.02 but not at 2.98. The deep case has no surfaces crossing at all.
INSTANTIATE_TEST_SUITE_P(
    Shapes, TriggerOverlapTest,
    ::testing::Values(
        OverlapCase{"box side, apart", CollisionShape::Box({1, 1, 1}), {1.52f, 0, 0}, false},
        OverlapCase{"box side, in", CollisionShape::Box({1, 1, 1}), {1.48f, 0, 0}, true},
        OverlapCase{"box top against the capsule's end, apart", CollisionShape::Box({1, 1, 1}), {0, 2.02f, 0}, false},
        OverlapCase{"box top against the capsule's end, in", CollisionShape::Box({1, 1, 1}), {0, 1.98f, 0}, true},
        OverlapCase{"box corner, apart", CollisionShape::Box({1, 1, 1}), {1.38f, 0, 1.38f}, false},
        OverlapCase{"box corner, in", CollisionShape::Box({1, 1, 1}), {1.33f, 0, 1.33f}, true},
        OverlapCase{"offset box, apart", CollisionShape::Box({1, 1, 1}, {3, 0, 0}), {4.52f, 0, 0}, false},
        OverlapCase{"offset box, in", CollisionShape::Box({1, 1, 1}, {3, 0, 0}), {4.48f, 0, 0}, true},
        OverlapCase{"sphere, apart", CollisionShape::Sphere(1), {1.52f, 0, 0}, false},
        OverlapCase{"sphere, in", CollisionShape::Sphere(1), {1.48f, 0, 0}, true},
        OverlapCase{"deep inside a capsule", CollisionShape::Capsule(2, 6, {0, 1, 0}), {0, 0, 0}, true},
        OverlapCase{"offset capsule end to end, apart", CollisionShape::Capsule(1, 4, {0, 5, 0}), {0, 1.98f, 0}, false},
        OverlapCase{"offset capsule end to end, in", CollisionShape::Capsule(1, 4, {0, 5, 0}), {0, 2.02f, 0}, true}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in these names, so "box side,
        // in" becomes "box_side__in". The cast is needed because isalnum is undefined for negative
        // char values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(PhysicsEventsTest, BodiesOfOneOwnerNeverMeet) {
    BodyDesc d;
    d.shape = CollisionShape::Capsule(0.75f, 2);
    d.type = BodyType::Kinematic;
    d.isTrigger = true;
    d.owner = 7;
    BodyHandle pickup = world.CreateBody(d);
    // The same description is used again, so the second body keeps the owner, type and position of
    // the first. It lies wholly inside the pickup, and only the shared owner keeps the two from
    // raising an enter.
    d.shape = CollisionShape::Capsule(0.4f, 1.8f);
    d.isTrigger = false;
    BodyHandle body = world.CreateBody(d);
    // Has no such owner set and also overlaps the pickup, which shows that the pickup does detect
    // others.
    BodyHandle rival = Capsule({0.5f, 0, 0}, BodyType::Kinematic);
    StepFor(0.1f);
    EXPECT_EQ(Count(PhysicsEventType::TriggerEnter, pickup, body), 0);
    EXPECT_EQ(Count(PhysicsEventType::TriggerEnter, pickup, rival), 1);
}

TEST_F(PhysicsEventsTest, ABlockAsleepInATriggerStaysInsideUntilItLeaves) {
    LevelShape::Box(world, {0, -1, 0}, {10, 1, 10});
    BodyHandle zone = LevelShape::Box(world, {0, 1, 0}, {2, 1, 2}, true);
    BodyDesc d;
    d.shape = CollisionShape::Box(glm::vec3(0.2f));
    d.type = BodyType::Dynamic;
    d.position = {0, 1, 0};
    BodyHandle block = world.CreateBody(d);
    // Time enough to fall from y 1 onto the island and go to sleep. The zone starts at the
    // island's top, so the block stays within it all the way down.
    StepFor(4);
    ASSERT_TRUE(world.IsSleeping(block));
    EXPECT_EQ(Count(PhysicsEventType::TriggerEnter, zone, block), 1);
    // Falling asleep must not look like leaving: the overlap is kept although the block no longer
    // moves.
    EXPECT_EQ(Count(PhysicsEventType::TriggerExit, zone, block), 0);
    // Sets the sleeping block down at x 6, beyond the zone's edge at 2. The move has to be noticed
    // without anything else touching the block, or the exit would be missed.
    world.SetPosition(block, {6, 0.2f, 0});
    StepFor(0.1f);
    EXPECT_EQ(Count(PhysicsEventType::TriggerExit, zone, block), 1);
}

}  // namespace
}  // namespace Engine
