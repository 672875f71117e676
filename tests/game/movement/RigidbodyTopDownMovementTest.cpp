#include "game/movement/RigidbodyTopDownMovement.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/movement/JoystickAxes.h"
#include "game/movement/TopDownMovement.h"
#include "tests/game/support/RaceFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>

using namespace Engine;
using namespace Vorn;

namespace {

struct MoverFixture : RaceFixture, ::testing::Test {
    RigidbodyTopDownMovement* mover = nullptr;
    Rigidbody* body = nullptr;

    void SetUp() override { JoystickAxes::Set(0, 0); }
    void TearDown() override { JoystickAxes::Set(0, 0); }

    void MakeRacer(Vec3 at) {
        GameObject* o = world.CreateObject("Racer");
        o->transform().SetPosition(at);
        auto* capsule = o->AddComponent<CapsuleCollider>();
        capsule->radius = 0.4f;
        capsule->height = 1.8f;
        // Half the height of 1.8, which puts the capsule's lowest point at the object's origin.
        capsule->center = {0, 0.9f, 0};
        capsule->Refresh();
        body = o->AddComponent<Rigidbody>();
        body->SetFreezeRotation(true);
        mover = o->AddComponent<RigidbodyTopDownMovement>();
        mover->moveSpeed = 4;
    }

    // Heading about the vertical axis in degrees: a forward of (0, 0, 1) gives 0 and (1, 0, 0)
    // gives 90.
    float Yaw() const {
        Vec3 f = mover->transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
};

}  // namespace

TEST_F(MoverFixture, VelocityFollowsTheRawStickNotNormalized) {
    Ground({0, -0.5f, 0}, {40, 1, 40});
    MakeRacer({0, 0.05f, 0});
    // The diagonal push of 0.5 and 0.5 must give 2 on each axis; scaled to unit length first, it
    // would give about 2.83.
    struct Case {
        float h, v;
    } cases[] = {{1, 0}, {0, -1}, {0.5f, 0.5f}, {0.25f, 0}};
    for (const Case& c : cases) {
        JoystickAxes::Set(c.h, c.v);
        Frames(6);
        // Ground friction takes a little off after the step; a normalised stick would be 40% off.
        EXPECT_NEAR(body->velocity().x, c.h * 4, 0.1) << c.h << "," << c.v;
        EXPECT_NEAR(body->velocity().z, c.v * 4, 0.1) << c.h << "," << c.v;
    }
}

TEST_F(MoverFixture, TurnsOnlyAboveTheThresholdAndAtMostItsRate) {
    Ground({0, -0.5f, 0}, {40, 1, 40});
    MakeRacer({0, 0.05f, 0});
    mover->moveSpeed = 0;  // turning only
    JoystickAxes::Set(0.1f, 0);
    Frames(3);
    EXPECT_NEAR(Yaw(), 0, 1e-3);

    mover->rotateSpeed = 1;  // 100 degrees per second
    JoystickAxes::Set(0.11f, 0);
    Frames(30);  // half a second: 50 of the 90 degrees
    EXPECT_NEAR(Yaw(), 50, 2.5);
    // Another 50 degrees are allowed here but only 40 remain, so this also shows that the turn
    // stops at 90 without overshooting.
    Frames(30);
    EXPECT_NEAR(Yaw(), 90, 1e-2);
}

TEST_F(MoverFixture, DisabledMoverNeitherMovesNorTurnsAndItsBodyHangsStill) {
    MakeRacer({0, 5, 0});  // nothing underneath
    mover->DisableMovement();
    JoystickAxes::Set(1, 1);
    Frames(30);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_NEAR(mover->transform().position().y, 5, 1e-4);
    EXPECT_NEAR(mover->transform().position().x, 0, 1e-4);
    EXPECT_NEAR(Yaw(), 0, 1e-3);

    // The stick is still at (1, 1), so movement resumes without a new push.
    mover->EnableMovement();
    Frames(6);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_NEAR(body->velocity().x, 4, 1e-3);
}

// The mover may set only the horizontal speed. If it wrote zero to y on each step, the racer would
// hang near 20 and both height checks would fail.
TEST_F(MoverFixture, SteeringKeepsTheFallGoing) {
    MakeRacer({0, 20, 0});
    JoystickAxes::Set(1, 0);
    Frames(30);
    EXPECT_LT(body->velocity().y, -3);
    EXPECT_NEAR(body->velocity().x, 4, 1e-3);
    EXPECT_LT(mover->transform().position().y, 19);
}

// The player's template holds the speed; a mover made in code, of either kind, runs as fast.
TEST(MoveSpeed, BothMoversDefaultToThePlayersTemplate) {
    std::ifstream file(VORN_SOURCE_DIR "/assets/prefabs/Player.json");
    ASSERT_TRUE(file) << "assets/prefabs/Player.json";
    float shipped = -1;
    const nlohmann::json player = nlohmann::json::parse(file);
    for (const auto& component : player.at("components"))
        if (component.value("type", std::string()) == "RigidbodyTopDownMovement")
            shipped = component.value("moveSpeed", -1.0f);
    EXPECT_EQ(shipped, RigidbodyTopDownMovement().moveSpeed);
    EXPECT_EQ(shipped, TopDownMovement().moveSpeed);
}
