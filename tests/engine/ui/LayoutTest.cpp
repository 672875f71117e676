/*
 * Checks the sizes and positions that a content size fitter and a vertical layout group produce,
 * alone and together. Tests build elements under the fixture's canvas, then either call the fitter
 * directly or run a frame so that the layout pass does the work. Results are read back from the
 * rect transforms, in canvas units or in screen pixels with y up.
 */
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Engine;

namespace {
Rect ScreenRect(const RectTransform& r) { return {r.LocalToScreen(r.rect().min), r.LocalToScreen(r.rect().max)}; }
}  // namespace

TEST_F(UiFixture, FitterWrapsItsTextAtOnce) {
    GameObject* o = Box("Counter", nullptr, {0, 0}, {10, 10}, false);
    auto* text = o->AddComponent<Text>();
    auto* fitter = o->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = FitMode::PreferredSize;
    text->text = "1234";
    // Called directly, with no frame in between, to show that a caller can have the new size at
    // once.
    fitter->SetLayoutHorizontal();
    fitter->SetLayoutVertical();  // vertical stays unconstrained
    auto* rect = o->GetComponent<RectTransform>();
    Vec2 measured = world.GetSystem<UiSystem>().MeasureText("1234", text->fontSize, false);
    ASSERT_GT(measured.x, 0);
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, measured.x);
    // The vertical fit mode was not set, so the height keeps its original 10.
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, 10);
    text->text = "12345678";
    Frames();  // the layout pass refits too
    EXPECT_GT(rect->sizeDelta.x, measured.x);
}

TEST_F(UiFixture, VerticalLayoutStacksChildrenAndSkipsInactiveOnes) {
    GameObject* list = Box("List", nullptr, {0, 0}, {200, 400}, false);
    auto* layout = list->AddComponent<VerticalLayoutGroup>();
    // In the order left, right, top, bottom, as the sums at the end show: 10 + 10 beside the
    // children and 20 above them.
    layout->padding = {10, 10, 20, 0};
    layout->spacing = 5;
    layout->childAlignment = TextAnchor::UpperCenter;
    GameObject* a = Box("A", list, {0, 0}, {100, 50});
    GameObject* hidden = Box("Hidden", list, {0, 0}, {100, 70});
    hidden->SetActive(false);
    // The odd position is deliberate: the group has to replace it.
    GameObject* b = Box("B", list, {999, 999}, {60, 30});
    Frames();
    // List spans canvas x -100…100, y -200…200; the list's top is at pixel y 840.
    Rect ra = ScreenRect(*a->GetComponent<RectTransform>());
    Rect rb = ScreenRect(*b->GetComponent<RectTransform>());
    // The top padding puts A's top at 840 - 20 = 820 and its bottom at 770; after the gap of 5, B
    // runs from 765 to 735. Each is centred on x 360 by its own width.
    EXPECT_EQ(ra, (Rect{{310, 770}, {410, 820}}));
    EXPECT_EQ(rb, (Rect{{330, 735}, {390, 765}}));
    EXPECT_FLOAT_EQ(layout->PreferredHeight(), 20 + 50 + 5 + 30);
    EXPECT_FLOAT_EQ(layout->PreferredWidth(), 20 + 100);
}

TEST_F(UiFixture, VerticalLayoutControllingSizesExpandsWidthAndSharesHeight) {
    GameObject* list = Box("List", nullptr, {0, 0}, {200, 300}, false);
    auto* layout = list->AddComponent<VerticalLayoutGroup>();
    layout->childControlWidth = layout->childControlHeight = true;
    layout->childForceExpandHeight = true;
    // The 1 by 1 size is a placeholder that the group overwrites, since it controls both
    // dimensions.
    auto* label = Box("Label", list, {0, 0}, {1, 1}, false)->AddComponent<Text>();
    label->text = "Sound";
    Box("Empty", list, {0, 0}, {1, 1}, false);
    Frames();
    Vec2 labelSize = label->GetComponent<RectTransform>()->rect().size();
    float lineHeight = label->PreferredHeight();
    ASSERT_GT(lineHeight, 0);
    EXPECT_FLOAT_EQ(labelSize.x, 200);
    // 300 less the label's line is shared by both children.
    EXPECT_NEAR(labelSize.y, lineHeight + (300 - lineHeight) / 2, 1e-3);
}

TEST_F(UiFixture, FitterAroundALayoutSeesItsChildren) {
    GameObject* list = Box("List", nullptr, {0, 0}, {200, 10}, false);
    list->AddComponent<VerticalLayoutGroup>()->spacing = 10;
    list->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    Box("A", list, {0, 0}, {100, 40});
    Box("B", list, {0, 0}, {100, 40});
    Frames();
    // The fitter takes the preferred height of the group on the same object, 40 + 10 + 40, in
    // place of the 10 it was created with.
    EXPECT_FLOAT_EQ(list->GetComponent<RectTransform>()->rect().size().y, 90);
}
