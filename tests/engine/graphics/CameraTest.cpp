#include "engine/graphics/Camera.h"

#include "engine/core/World.h"
#include "engine/graphics/Screen.h"
#include "engine/render/CameraView.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

using namespace Engine;

// Name tags and pointer rays go through Camera; the picture through the renderer's CameraView.
// Both must put a point on the same pixel, or tags float on the mirrored side of the screen.
TEST(Camera, PutsPointsWhereTheRendererDrawsThem) {
    World world;
    Screen::width = 720;
    Screen::height = 1280;
    auto* camera = world.CreateObject("Camera")->AddComponent<Camera>();
    camera->fieldOfView = 55;
    camera->minHorizontalFieldOfView = 45;
    struct Pose {
        Vec3 position, euler;
        bool orthographic;
    } poses[] = {{{0, 9, -7}, {50, 0, 0}, false}, {{3, 5, 2}, {20, 135, 0}, false}, {{0, 20, 0}, {90, 0, 0}, true}};
    for (const Pose& pose : poses) {
        camera->transform().SetPosition(pose.position);
        camera->transform().SetRotation(Quat(glm::radians(pose.euler)));
        camera->orthographic = pose.orthographic;
        CameraView drawn = camera->View();
        for (Vec3 offset : {Vec3(0, 0, 10), Vec3(4, -2, 12), Vec3(-3, 1, 8)}) {
            Vec3 point = pose.position + camera->transform().rotation() * offset;
            Vec3 ours = camera->WorldToScreen(point);
            Vec3 theirs = drawn.WorldToScreen(point);
            EXPECT_NEAR(ours.x, theirs.x, 0.01f) << "pose " << pose.position.x << ", offset " << offset.x;
            EXPECT_NEAR(ours.y, static_cast<float>(Screen::height) - theirs.y, 0.01f);
            // The camera's own right (+x) is on the right of the screen.
            EXPECT_EQ(ours.x > 360.5f, offset.x > 0) << offset.x;
        }
    }
}
