#include "engine/render/LabelPlacement.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(LabelPlacement, AWorldLabelStaysOffTheScreensWords) {
    UiText title;
    title.text = "Level 1";
    title.position = {80, 1010};  // the start page's title box, 560 x 120
    title.boxSize = {560, 120};
    UiText faded = title;
    faded.position = {80, 200};
    faded.alpha = 0;
    UiQuad panel;
    panel.centre = {360, 400};
    panel.size = {400, 200};
    const std::vector<UiItem> ui{title, faded, panel};
    struct Case {
        glm::vec2 centre;
        bool crosses;
    } cases[] = {
        {{360, 1070}, true},                       // the gate's "+3" across the title
        {{360, 1000}, true},                       // just below it, within the margin
        {{360, 900}, false}, {{360, 230}, false},  // a faded text does not count
        {{360, 400}, false},                       // a panel is not text
    };
    for (const Case& c : cases)
        EXPECT_EQ(LabelPlacement::CrossesUiText(c.centre, {60, 40}, ui, 8), c.crosses) << c.centre.y;
}
