/*
 * Runs the walker through a scene loaded from JSON, so the component's fields are read from data
 * as well as its movement being checked. SetUp writes the scene into a temporary folder, opens a
 * world on that folder and finds the mover; the tests then set the global stick, step frames and
 * read position and heading. TearDown undoes this in reverse, the world before its folder.
 */
#include "game/movement/TopDownMovement.h"

#include "engine/core/World.h"
#include "game/RegisterAllTypes.h"
#include "game/movement/JoystickAxes.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

using namespace Engine;
using namespace Vorn;

namespace {

// An island and a walker on it, read from a data file as a level scene would be.
struct TopDownScene : ::testing::Test, Engine::Test::SceneFixture {
    // Named after the running test, so two tests of this suite do not share a folder.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("vorn-topdown-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::unique_ptr<World> world;
    TopDownMovement* mover = nullptr;

    void SetUp() override {
        // The scene names its components by string, so the types must be registered before
        // LoadScene.
        RegisterAllTypes();
        JoystickAxes::Set(0, 0);
        std::filesystem::create_directories(root / "scenes");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is loaded. The island's top lies at y = 0 and the wall's near face at z = 6 - 0.5 =
        // 5.5.
        std::ofstream(root / "scenes" / "Walk.json") << R"({"objects": [
          {"name": "Island", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
          {"name": "Wall", "position": [0, 1, 6], "components": [{"type": "BoxCollider", "size": [40, 2, 1]}]},
          {"name": "Walker", "position": [0, 0.5, 0], "components": [
            {"type": "TopDownMovement", "moveSpeed": 3, "rotateSpeed": 2, "radius": 0.4, "height": 1.8}]}]})";
        world = std::make_unique<World>(root.string());
        auto load = world->LoadScene("Walk");
        ASSERT_TRUE(load.Ok()) << load.Error();
        ASSERT_EQ(world->LastSceneError(), "");
        mover = world->FindFirst<TopDownMovement>();
        ASSERT_NE(mover, nullptr);
    }
    void TearDown() override {
        JoystickAxes::Set(0, 0);
        world.reset();
        std::filesystem::remove_all(root);
    }
    World& SteppedWorld() override { return *world; }
    Vec3 Position() const { return mover->transform().position(); }
    float Yaw() const {
        Vec3 f = mover->transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
};

}  // namespace

TEST_F(TopDownScene, AtRestItSettlesOnTheGroundAndIsNotMoving) {
    ASSERT_NE(mover->characterController(), nullptr);
    Frames(60);
    EXPECT_NEAR(Position().y, 0, 0.05f) << "pulled down onto the island";
    EXPECT_NEAR(Position().x, 0, 1e-4);
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_TRUE(mover->characterController()->IsGrounded());
}

TEST_F(TopDownScene, WalksTheNormalizedStickAtItsSpeedAndTurnsTowardIt) {
    // The walker starts half a unit up, so it is given time to land before the walk is measured.
    Frames(30);
    JoystickAxes::Set(0.3f, 0);  // a light push walks at full speed
    Frames(60);
    // One second at speed 3. An unscaled push of 0.3 would cover only 0.9.
    EXPECT_NEAR(Position().x, 3, 0.15f);
    EXPECT_NEAR(Position().z, 0, 1e-3);
    EXPECT_TRUE(mover->IsMoving());
    EXPECT_NEAR(glm::length(mover->moveDirection), 1, 1e-5);
    EXPECT_NEAR(Yaw(), 90, 1e-2) << "200 degrees a second turned it within the second";
    // The raw push stays readable here, while moveDirection has unit length.
    EXPECT_EQ(mover->JoystickDirection(), Vec3(0.3f, 0, 0));

    JoystickAxes::Set(0.1f, 0);  // at the turning threshold it still walks, but keeps its heading
    float before = Yaw();
    Frames(10);
    EXPECT_NEAR(Yaw(), before, 1e-3);
}

TEST_F(TopDownScene, SlidesAlongAWallAndFollowsATeleport) {
    Frames(30);
    JoystickAxes::Set(0.5f, 1);
    // Three seconds along (0.447, 0.894) at speed 3 would reach z = 8 with no wall. The bound is
    // the wall face less the radius of 0.4, with 0.05 to spare, and free sideways travel would be
    // about 4.
    Frames(180);
    EXPECT_LT(Position().z, 5.5f - 0.4f + 0.05f) << "the wall stops it";
    EXPECT_GT(Position().x, 2) << "and it slides along";

    JoystickAxes::Set(0, 0);
    // The object is moved through its transform, not the controller, so a controller that held on
    // to its own position would pull it back on the next frames.
    mover->transform().SetPosition({-5, 0, -5});
    Frames(2);
    EXPECT_NEAR(Position().x, -5, 1e-3) << "the controller went where the object was put";
    EXPECT_NEAR(Position().z, -5, 1e-3);
}
