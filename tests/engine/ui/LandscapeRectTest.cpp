/*
 * Checks that an element swaps to its landscape values when the screen becomes wider than tall,
 * and returns to its own values in portrait.
 */
#include "engine/ui/LandscapeRect.h"

#include "tests/engine/ui/UiFixture.h"

using namespace Engine;

namespace {
struct LandscapeRectTest : UiFixture {
    // The new size takes effect in the frame that follows, so one is run here.
    void Shape(int width, int height) {
        Screen::width = width;
        Screen::height = height;
        Frames();
    }
};
}  // namespace

TEST_F(LandscapeRectTest, TheElementTakesItsLandscapePlaceOnWideScreensAndComesBack) {
    GameObject* title = Box("Title", nullptr, {0, -210}, {560, 120});
    auto* rect = title->GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 1};
    auto* landscape = title->AddComponent<LandscapeRect>();
    // Only the position and anchors are given; the size is left unset on purpose.
    landscape->anchoredPosition = {0, -110};
    landscape->anchorMin = landscape->anchorMax = {0.5f, 0.9f};
    Frames();
    EXPECT_EQ(rect->anchoredPosition, Vec2(0, -210));

    Shape(1280, 720);
    EXPECT_EQ(rect->anchoredPosition, Vec2(0, -110));
    EXPECT_EQ(rect->anchorMin, Vec2(0.5f, 0.9f));
    EXPECT_EQ(rect->sizeDelta, Vec2(560, 120)) << "a value left out keeps the element's own";

    Shape(720, 1280);
    EXPECT_EQ(rect->anchoredPosition, Vec2(0, -210));
    EXPECT_EQ(rect->anchorMin, Vec2(0.5f, 1));

    // An element hidden while the screen turned takes the right place when it shows again.
    title->SetActive(false);
    // The turn happens while the title is inactive, and the check follows SetActive without
    // another frame, so showing it must place it at once.
    Shape(1280, 720);
    title->SetActive(true);
    EXPECT_EQ(rect->anchoredPosition, Vec2(0, -110));
}
