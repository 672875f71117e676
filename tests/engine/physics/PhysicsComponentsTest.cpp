#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Engine {
namespace {

// Logs the physics hooks it receives as "<own object> <hook> <other object>".
struct Recorder : Component {
    // Optional action for a test to run inside the hook. It is called after the hook is logged, so
    // an action that destroys or disables something still leaves its own entry behind.
    std::function<void(Collider&)> onEnter;
    void Note(const char* what, Collider& other) {
        Test::SceneFixture::Record(gameObject().name() + " " + what + " " + other.gameObject().name());
    }
    void OnTriggerEnter(Collider& other) override {
        Note("enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }
    void OnContact(Collider& other) override { Note("contact", other); }
};

class PhysicsComponentsTest : public ::testing::Test, public Test::SceneFixture {
protected:
    // A frame as long as the physics step of 0.02, so a test that moves an object and runs one
    // frame gets one step for that move.
    PhysicsComponentsTest() : SceneFixture(1.0f / 50) {}
    World world;

    // Size is the full extent, not half: an island of height 2 centred at y -1 has its top at y 0.
    GameObject* Box(const char* name, Vec3 position, Vec3 size, bool trigger = false) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(position);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->SetTrigger(trigger);
        return o;
    }
    // Gravity is off and rotation frozen, so a racer moves only where a test puts it.
    GameObject* Racer(const char* name, Vec3 position, bool kinematic) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(position);
        auto* capsule = o->AddComponent<CapsuleCollider>();
        capsule->radius = 0.5f;
        capsule->height = 2;
        auto* rb = o->AddComponent<Rigidbody>();
        rb->freezeRotation = true;
        rb->SetKinematic(kinematic);
        rb->SetUseGravity(false);
        return o;
    }
    Recorder* Record(GameObject* o) { return o->AddComponent<Recorder>(); }
    World& SteppedWorld() override { return world; }
};

TEST_F(PhysicsComponentsTest, DynamicBodyMovesItsTransformAndRestsOnTheIsland) {
    Box("island", {0, -1, 0}, {20, 2, 20});
    GameObject* block = Box("block", {0, 3, 0}, {0.5f, 0.5f, 0.5f});
    auto* rb = block->AddComponent<Rigidbody>();
    Frames(150);
    // The block is 0.5 tall, so its centre rests 0.25 above the island's top.
    EXPECT_NEAR(block->transform().position().y, 0.25f, 0.02f);
    rb->AddVelocityChange({3, 0, 0});
    // Read with no frame in between: the change shows in the velocity at once.
    EXPECT_FLOAT_EQ(rb->velocity().x, 3);
    // The velocity of 3 must not carry on once the body is kinematic; over five frames it would
    // move the block by 0.3, far outside the tolerance.
    rb->SetKinematic(true);
    Frames(5);
    EXPECT_NEAR(block->transform().position().x, 0, 0.01f) << "kinematic: the transform leads";
    block->transform().SetPosition({4, 2, 0});
    Frames(2);
    EXPECT_EQ(world.GetSystem<PhysicsSystem>().Physics().Position(rb->BodyCollider()->Body()), Vec3(4, 2, 0));
}

TEST_F(PhysicsComponentsTest, TriggerEventsReachBothObjects) {
    Record(Box("gate", {0, 1, 0}, {2, 2, 2}, true));
    GameObject* racer = Racer("racer", {-4, 1, 0}, true);
    Record(racer);
    for (int i = 0; i < 100; ++i) {
        // 100 moves of 0.08 take the racer from x -4 to 4. With radius 0.5 it overlaps the gate,
        // which spans -1 to 1, between about -1.5 and 1.5. The gate was created first, so it hears
        // of both events before the racer does.
        racer->transform().SetPosition(racer->transform().position() + Vec3(0.08f, 0, 0));
        Frames(1);
    }
    EXPECT_EQ(hooks,
              (std::vector<std::string>{"gate enter racer", "racer enter gate", "gate exit racer", "racer exit gate"}));
}

TEST_F(PhysicsComponentsTest, MovedStaticTriggerFollowsItsTransform) {
    // Without a Rigidbody this is a static collider, yet its body must follow the transform. It
    // travels from x -4 to 1 and overlaps the block while their centres are less than 0.75 apart,
    // so it both enters and leaves.
    GameObject* pickup = Box("pickup", {-4, 0.5f, 0}, {1, 1, 1}, true);
    Record(pickup);
    Box("block", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f})->AddComponent<Rigidbody>()->SetKinematic(true);
    for (int i = 0; i < 20; ++i) {
        pickup->transform().SetPosition(pickup->transform().position() + Vec3(0.25f, 0, 0));
        Frames(1);
    }
    EXPECT_EQ(hooks, (std::vector<std::string>{"pickup enter block", "pickup exit block"}));
}

TEST_F(PhysicsComponentsTest, HandlersMayDestroyAndToggleDuringDelivery) {
    GameObject* zone = Box("zone", {0, 1, 0}, {4, 2, 4}, true);
    Recorder* first = Record(zone);
    Record(zone);
    GameObject* a = Racer("a", {0, 1, 0}, true);
    GameObject* b = Racer("b", {0, 1, 1}, true);
    Record(b);
    first->onEnter = [&](Collider& other) {
        // Destroys an object that later hooks of the same event would have named, so delivery has
        // to notice that it is gone before calling the next recorder.
        if (&other.gameObject() == a)
            world.DestroyImmediate(a);
        else
            zone->GetComponent<BoxCollider>()->SetEnabled(false);
    };
    Frames(1);
    // a dies in the first handler: the zone's second recorder hears nothing of it. b then
    // switches the zone's collider off in the first handler: nobody hears more.
    EXPECT_EQ(hooks, (std::vector<std::string>{"zone enter a", "zone enter b"}));
    hooks.clear();
    Frames(5);
    EXPECT_TRUE(hooks.empty()) << "a switched-off collider raises no exit";
    first->onEnter = nullptr;
    zone->GetComponent<BoxCollider>()->SetEnabled(true);
    Frames(1);
    // Switching the collider on again starts the overlap with b afresh. Both recorders on the zone
    // hear it, then the one on b; a no longer exists.
    EXPECT_EQ(hooks, (std::vector<std::string>{"zone enter b", "zone enter b", "b enter zone"}));
}

TEST_F(PhysicsComponentsTest, ContactGoesToBothBodiesOnce) {
    Record(Box("island", {0, -1, 0}, {20, 2, 20}));
    GameObject* ball = world.CreateObject("ball");
    ball->transform().SetPosition({0, 2, 0});
    ball->AddComponent<SphereCollider>()->radius = 0.3f;
    ball->AddComponent<Rigidbody>();
    Record(ball);
    // Long enough for the ball to land and lie still, so a contact repeated while resting would
    // show up as extra entries.
    Frames(100);
    EXPECT_EQ(hooks, (std::vector<std::string>{"island contact ball", "ball contact island"}));
}

TEST_F(PhysicsComponentsTest, InactiveObjectLeavesTheWorldAndComesBackInside) {
    Record(Box("gate", {0, 1, 0}, {2, 2, 2}, true));
    GameObject* racer = Racer("racer", {0, 1, 0}, true);
    Frames(1);
    racer->SetActive(false);
    Frames(3);
    racer->SetActive(true);
    Frames(1);
    // Two enters with no exit between them: deactivating ends the overlap silently, and coming
    // back inside the gate counts as a new one. The racer has no recorder, so only the gate's side
    // is logged.
    EXPECT_EQ(hooks, (std::vector<std::string>{"gate enter racer", "gate enter racer"}));
}

TEST_F(PhysicsComponentsTest, BodyFollowsMovesOfAnyAncestorAndNewParents) {
    GameObject* grandparent = world.CreateObject("grandparent");
    GameObject* parent = world.CreateObject("parent", &grandparent->transform());
    GameObject* step = Box("step", {0, 0, 0}, {1, 1, 1});
    step->transform().SetParent(&parent->transform());
    // Placed long before it adopts the step, so that only the adoption itself can tell.
    GameObject* other = world.CreateObject("other");
    other->transform().SetPosition({0, 5, 0});
    PhysicsWorld& physics = world.GetSystem<PhysicsSystem>().Physics();
    // The same handle is used to the end, so the body has to survive moves, scaling and a change
    // of parent.
    BodyHandle body = step->GetComponent<BoxCollider>()->Body();
    Frames(2);
    grandparent->transform().SetPosition({3, 0, 0});
    Frames(1);
    EXPECT_EQ(physics.Position(body), Vec3(3, 0, 0));
    parent->transform().SetLocalScale(Vec3(2));
    Frames(1);
    // At x 3.9 the ray would miss the unscaled box, which ends at 3.5. At twice the size it spans
    // 2 to 4, with its top at y 1.
    auto hit = physics.Raycast({3.9f, 5, 0}, {3.9f, -5, 0});
    ASSERT_TRUE(hit) << "the parent's scale reaches the shape";
    EXPECT_NEAR(hit->point.y, 1, 1e-4f);
    // With false the local pose is kept, so the step lands on its new parent's position, not where
    // it was.
    step->transform().SetParent(&other->transform(), false);
    Frames(1);
    EXPECT_EQ(physics.Position(body), Vec3(0, 5, 0)) << "a new parent moves it even with the same local pose";
}

TEST_F(PhysicsComponentsTest, ChildCollidersFollowAFallingBodyAndDisabledOnesStayOut) {
    Box("island", {0, -1, 0}, {20, 2, 20});
    GameObject* crate = Box("crate", {0, 3, 0}, {1, 1, 1});
    crate->AddComponent<Rigidbody>();
    auto child = [&](const char* name, Vec3 offset) {
        GameObject* o = world.CreateObject(name, &crate->transform());
        o->transform().SetLocalPosition(offset);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = Vec3(0.2f);
        box->SetTrigger(true);  // no contact with the crate it rides on
        return box;
    };
    BoxCollider* handle = child("handle", {0, 1, 0});
    BoxCollider* lid = child("lid", {0, 0.6f, 0});
    lid->SetEnabled(false);
    PhysicsWorld& physics = world.GetSystem<PhysicsSystem>().Physics();
    Frames(100);
    ASSERT_LT(crate->transform().position().y, 1) << "the crate has fallen onto the island";
    // Pushed before the step that pulled the crate down last: a step behind at most.
    EXPECT_NEAR(physics.Position(handle->Body()).y, handle->transform().position().y, 0.01f);
    // A disabled collider has no valid body, even though its object keeps falling with the crate.
    EXPECT_FALSE(physics.IsValid(lid->Body()));
    lid->SetEnabled(true);
    // No frame has run since enabling, so the body must be placed at the current transform right
    // away. The handle is asked for again because the earlier one was not valid.
    EXPECT_NEAR(physics.Position(lid->Body()).y, lid->transform().position().y, 1e-5f) << "enabled where it is now";
}

// The rigidbody keeps its collider and system between calls; it must still reach the live
// body after its collider is replaced and after a scene switch gave physics a new world.
TEST_F(PhysicsComponentsTest, RigidbodyReachesItsBodyAfterANewColliderAndANewScene) {
    world.RegisterSceneBuilder("Next", [](World&) { return Status{}; });
    GameObject* racer = Racer("racer", {0, 5, 0}, false);
    world.MarkPersistent(racer);
    auto* rb = racer->GetComponent<Rigidbody>();
    rb->SetVelocity({1, 0, 0});
    EXPECT_FLOAT_EQ(rb->velocity().x, 1);

    world.DestroyImmediate(racer->GetComponent<Collider>());
    EXPECT_EQ(rb->BodyCollider(), nullptr);
    EXPECT_EQ(rb->velocity(), Vec3(0)) << "no live collider";
    auto* box = racer->AddComponent<BoxCollider>();
    EXPECT_EQ(rb->BodyCollider(), box);
    rb->SetVelocity({2, 0, 0});
    EXPECT_FLOAT_EQ(rb->velocity().x, 2);

    ASSERT_TRUE(world.LoadScene("Next").Ok());
    Frames(1);
    ASSERT_TRUE(world.GetSystem<PhysicsSystem>().Physics().IsValid(box->Body()));
    rb->SetVelocity({3, 0, 0});
    EXPECT_FLOAT_EQ(rb->velocity().x, 3);
    EXPECT_FLOAT_EQ(world.GetSystem<PhysicsSystem>().Physics().Velocity(box->Body()).x, 3);
}

}  // namespace
}  // namespace Engine
