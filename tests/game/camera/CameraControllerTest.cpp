#include "game/camera/CameraController.h"

#include "engine/core/AssetDatabase.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RegisterGraphicsTypes.h"
#include "engine/graphics/Screen.h"
#include "engine/tween/TweenSystem.h"
#include "game/RegisterGameTypes.h"
#include "game/blocks/Block.h"
#include "game/blocks/Inventory.h"
#include "game/finish/Finish.h"
#include "game/racers/Player.h"
#include "tests/game/support/RaceFixture.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Vorn;

namespace {

struct CameraFixture : RaceFixture, ::testing::Test {
    Player* player = nullptr;
    CameraController* camera = nullptr;

    void SetUp() override {
        GameObject* blockTemplate = world.CreateObject("BlockTemplate");
        blockTemplate->AddComponent<Block>();
        blockTemplate->SetActive(false);
        GameObject* p = world.CreateObject("Player");
        p->transform().SetPosition({3, 0, 4});
        auto* inventory = p->AddComponent<Inventory>();
        inventory->blockPrefab = blockTemplate->GetComponent<Block>();
        player = p->AddComponent<Player>();
        GameObject* finish = world.CreateObject("Finish");
        finish->transform().SetPosition({0, 4, 40});
        finish->AddComponent<Finish>()->cameraPoint = world.CreateObject("CameraPoint", &finish->transform());
        MakeLevelManager();
        camera = world.CreateObject("Camera")->AddComponent<CameraController>();
        camera->offset = {0, 10, -8};
    }

    void CarryBlocks(int n) {
        Inventory& inv = *player->Inventory();
        inv.RemoveBlocks(inv.blocksCount());
        inv.SpawnBlocks(BlockType::Gold, n);
    }
};

}  // namespace

TEST_F(CameraFixture, ZoomGrowsLinearlyWithTheStackUpToMax) {
    Frames(1);
    struct Case {
        int blocksForMax, carried;
        float zoom;
    } cases[] = {{20, 0, 1}, {20, 10, 1.5f}, {20, 20, 2}, {20, 35, 2}, {0, 10, 1}, {0, 0, 1}};
    for (const Case& c : cases) {
        camera->blocksForMaxZoom = c.blocksForMax;
        CarryBlocks(c.carried);
        EXPECT_FLOAT_EQ(camera->Zoom, c.zoom) << c.blocksForMax << " / " << c.carried;
    }
}

TEST_F(CameraFixture, StartsAtThePlainOffsetThenDriftsToTheZoomedOne) {
    CarryBlocks(10);  // before the camera's first frame: no zoom handler yet
    Frames(1);
    Vec3 target = player->transform().position();
    EXPECT_NEAR(glm::distance(camera->transform().position(), target + camera->offset), 0, 1e-4);
    camera->UpdateZoom();
    Frames(240);
    EXPECT_NEAR(glm::distance(camera->transform().position(), target + camera->offset * 1.5f), 0, 1e-2);
}

TEST_F(CameraFixture, SmoothFollowCoversItsFractionPerPhysicsStep) {
    Frames(1);
    Vec3 before = camera->transform().position();
    player->transform().SetPosition({13, 0, 4});
    camera->smooth = 5;  // 5 × 0.02 = a tenth of the way per step
    float fixedBefore = float(world.Time().fixedTime);
    Frames(1);
    int steps = int(std::lround((world.Time().fixedTime - fixedBefore) / world.Time().fixedDeltaTime));
    ASSERT_GE(steps, 1);
    float expected = 10 * (1 - std::pow(0.9f, float(steps)));
    EXPECT_NEAR(camera->transform().position().x - before.x, expected, 1e-3);
    EXPECT_EQ(camera->transform().position().y, before.y);
}

TEST_F(CameraFixture, AFallingTargetLeavesTheViewAtTheCoursesHeight) {
    Frames(1);
    const float standing = camera->transform().position().y;
    // Down a step: followed.
    player->transform().SetPosition({3, -0.5f, 4});
    Frames(120);
    EXPECT_NEAR(camera->transform().position().y, standing - 0.5f, 1e-2);
    // Off the course: the view stops a metre below the highest point stood on.
    player->transform().SetPosition({3, -30, 6});
    Frames(120);
    EXPECT_NEAR(camera->transform().position().y, standing - 1, 1e-2);
    EXPECT_NEAR(camera->transform().position().z, 6 + camera->offset.z, 1e-2) << "still following across";
}

// Where the target last stood sets the floor: down from a height it is followed all the way,
// off the course the view stops a metre below that ground.
TEST_F(CameraFixture, TheViewFollowsBackDownAndStopsAboveAFall) {
    Ground({3, -0.5f, 4}, {10, 1, 10});
    Ground({3, 2.5f, 20}, {4, 1, 4});  // a landing 3 m up
    Frames(1);
    const float standing = camera->transform().position().y;
    struct Case {
        Vec3 at;
        float viewAbove;
    } walk[] = {{{3, 3, 20}, 3}, {{3, 0, 4}, 0}, {{3, 0, 6}, 0}, {{3, -30, 6}, -1}};
    for (const Case& c : walk) {
        player->transform().SetPosition(c.at);
        Frames(180);
        EXPECT_NEAR(camera->transform().position().y, standing + c.viewAbove, 1e-2) << c.at.z << " " << c.at.y;
    }
}

// Destroyed during the glide to the finish: the glide is killed, and no tween is left holding
// the freed transform (the sanitizer builds see it touched otherwise).
TEST_F(CameraFixture, DestroyedMidGlideLeavesNoTweenBehind) {
    Frames(1);
    TweenSystem& tweens = world.GetSystem<TweenSystem>();
    const std::size_t before = tweens.ActiveCount();
    Vorn::LevelManager::Instance()->OnFinished.Invoke();
    Frames(5);
    ASSERT_TRUE(camera->moveSequence.IsPlaying());
    EXPECT_EQ(tweens.ActiveCount(), before + 1);
    world.Destroy(&camera->gameObject());
    Frames(30);
    EXPECT_EQ(tweens.ActiveCount(), before);
}

// The shipped camera at its follow offset from a racer in the middle of an island: the
// racer, the island's sides at the racer's depth and the ground ahead are on screen in a
// portrait phone window and in a landscape one.
TEST(ShippedCamera, FramesTheCourseAheadOnPortraitAndLandscapeScreens) {
    RegisterGraphicsTypes();
    RegisterGameTypes();
    World world{VORN_SOURCE_DIR "/assets"};
    auto camera = world.Assets().LoadTemplate("prefabs/MainCamera");
    ASSERT_TRUE(camera) << camera.Error();
    GameObject* object = world.Instantiate(*camera.Value());
    Camera* view = object->GetComponent<Camera>();
    auto* follow = object->GetComponent<CameraController>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(follow, nullptr);
    GameObject* racer = world.CreateObject("Racer");
    follow->target = racer;
    struct Size {
        int width, height;
        float metresBehind;  // the most of the way behind shown below the racer
    } screens[] = {{720, 1280, 3}, {1280, 720, 3}, {1080, 2400, 4.5f}};
    const int width = Engine::Screen::width, height = Engine::Screen::height;
    for (Size s : screens) {
        Engine::Screen::width = s.width;
        Engine::Screen::height = s.height;
        follow->ForceFollow();
        const Vec3 at = racer->transform().position();
        // The start row of four racers, and the way ahead.
        for (Vec3 point :
             {at, at + Vec3(-4.5f, 0, 0), at + Vec3(4.5f, 0, 0), at + Vec3(0, 0, 6), at + Vec3(0, 0, 20)}) {
            Vec3 v = view->WorldToViewport(point);
            EXPECT_TRUE(v.x > 0.02f && v.x < 0.98f && v.y > 0.02f && v.y < 0.98f && v.z > 0)
                << s.width << "x" << s.height << ": (" << point.x << ", " << point.z << ") at (" << v.x << ", " << v.y
                << ")";
        }
        // More of the way ahead than behind: the racer stands in the lower part of the
        // picture, and the screen's bottom edge meets the ground a few metres behind it.
        EXPECT_LT(view->WorldToViewport(at).y, 0.4f) << s.width << "x" << s.height;
        EXPECT_GT(view->WorldToViewport(at + Vec3(0, 0, -1)).y, 0.0f) << s.width << "x" << s.height;
        EXPECT_LT(view->WorldToViewport(at + Vec3(0, 0, -s.metresBehind)).y, 0.0f) << s.width << "x" << s.height;
    }
    Engine::Screen::width = width;
    Engine::Screen::height = height;
}
