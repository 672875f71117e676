/*
 * Checks that a world point converted to a UI position puts a tag exactly where the camera draws
 * that point. The fixture builds a tilted camera and a tag nested in a panel on a scaled canvas.
 * The main test converts a point, places the tag there, runs the layout and compares the tag's
 * centre with the camera's own projection.
 */
#include "framework/util/CanvasExtensions.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

using namespace Engine;
using Zarvik::CanvasExtensions;

namespace {

// A tilted camera over the world and a scaled canvas with a nested panel, so the UI's own
// scale and the screen's y-up origin both stand between the camera's picture and the tag.
struct CanvasFixture : ::testing::Test {
    World world;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr;
    RectTransform* tag = nullptr;

    CanvasFixture() {
        // The screen size is static and shared with other tests, so it is set for each one.
        Screen::width = 720;
        Screen::height = 1280;
        camera = world.CreateObject("Camera")->AddComponent<Camera>();
        camera->transform().SetPosition({0, 9, -7});
        camera->transform().SetRotation(Quat(glm::radians(Vec3(50, 10, 0))));
        GameObject* root = world.CreateObject("Canvas");
        root->AddComponent<RectTransform>();
        canvas = root->AddComponent<Canvas>();
        canvas->scaleFactor = 2;
        GameObject* panelObject = world.CreateObject("Panel", &root->transform());
        panel = panelObject->AddComponent<RectTransform>();
        panel->anchoredPosition = {30, -50};
        panel->sizeDelta = {200, 300};
        tag = world.CreateObject("Tag", &panelObject->transform())->AddComponent<RectTransform>();
        tag->sizeDelta = {10, 10};
    }

    // Puts the tag at the returned point and reports where its centre lands in window pixels.
    Vec2 PlacedTagOnWindow(Vec3 uiPoint) {
        // The conversion below depends on the panel's placement, so the layout must be current
        // first and run again once the tag has moved.
        world.GetSystem<UiSystem>().UpdateLayout();
        // The pivot position less the current anchored position gives the anchor's place in the
        // panel; the target less that is the new offset. With the pivot at 40 and an offset of 10
        // the anchor lies at 30, so a target of 100 needs an offset of 70. The old offset matters
        // because the tag is reused for the next point.
        tag->anchoredPosition = panel->ScreenToLocal({uiPoint.x, uiPoint.y}) -
                                tag->PlaceIn(panel->rect()).pivotPosition + tag->anchoredPosition;
        world.GetSystem<UiSystem>().UpdateLayout();
        Vec2 centre = tag->LocalToScreen(tag->rect().center());
        // UI y grows upwards and window y downwards: 1000 becomes 280 on a screen 1280 high.
        return {centre.x, static_cast<float>(Screen::height) - centre.y};
    }
};

TEST_F(CanvasFixture, TagPlacedAtTheResultSitsOverTheWorldPoint) {
    for (CanvasRenderMode mode : {CanvasRenderMode::Overlay, CanvasRenderMode::Camera}) {
        canvas->renderMode = mode;
        for (Vec3 point : {Vec3(0, 0, 5), Vec3(-3, 1, 12), Vec3(4, 2, 20)}) {
            Vec3 ui = CanvasExtensions::GetRectPositionFromWorldPosition(point, *tag);
            Vec3 seen = camera->WorldToScreen(point);
            Vec2 placed = PlacedTagOnWindow(ui);
            EXPECT_NEAR(placed.x, seen.x, 0.05f) << point.x;
            EXPECT_NEAR(placed.y, seen.y, 0.05f) << point.x;
            // Overlay mode passes on the point's depth from the camera, while Camera mode gives 0.
            EXPECT_FLOAT_EQ(ui.z, mode == CanvasRenderMode::Overlay ? seen.z : 0.0f);
        }
    }
}

TEST_F(CanvasFixture, WithoutACameraWarnsAndGivesZero) {
    // Destroyed at once, because the lookup follows without a frame in between. The fixture's
    // camera pointer must not be used after this.
    world.DestroyImmediate(&camera->gameObject());
    LogCapture log;
    EXPECT_EQ(CanvasExtensions::GetRectPositionFromWorldPosition({1, 2, 3}, *tag), Vec3(0, 0, 0));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no camera"));
}

}  // namespace
