#include "engine/render/LabelPlacement.h"

#include "engine/render/NullRenderer.h"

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

// The finish banner's word and a gate's label, measured as the renderer measures them, on a
// portrait and a landscape screen: shown only where all of it is on the screen.
TEST(LabelPlacement, AWorldLabelIsWhollyOnTheScreenOrHidden) {
    NullRenderer renderer;
    struct Label {
        const char* text;
        float pixelSize;
    };
    for (glm::vec2 screen : {glm::vec2(720, 1280), glm::vec2(1280, 720)})
        for (Label l : {Label{"FINISH", 44}, Label{"-2", 56}}) {
            const CameraView camera =
                CameraView::Perspective({0, 5, -10}, glm::quat(1, 0, 0, 0), 60.0f, 0.3f, 500.0f, screen);
            const glm::vec2 size = renderer.MeasureText(l.text, l.pixelSize, FontStyle::Bold);
            ASSERT_GT(size.x, 10);
            const glm::vec2 half = size * 0.5f;
            const float clear = half.x + l.pixelSize * 0.5f;  // well inside, whatever the margin
            struct Case {
                glm::vec2 centre;  // where the label's point lands, pixels from the bottom-left
                bool shown;
                const char* where;
            } cases[] = {
                {screen * 0.5f, true, "the middle"},
                {{clear, screen.y * 0.5f}, true, "near the left edge, all of it inside"},
                {{half.x * 0.5f, screen.y * 0.5f}, false, "across the left edge"},
                {{screen.x - half.x * 0.5f, screen.y * 0.5f}, false, "across the right edge"},
                {{screen.x * 0.5f, screen.y - half.y * 0.5f}, false, "across the top edge"},
                {{screen.x * 0.5f, half.y * 0.5f}, false, "across the bottom edge"},
                {{half.x + 1, screen.y * 0.5f}, false, "its box inside but its rim on the edge"},
                {{-200, screen.y * 0.5f}, false, "wholly off the screen"},
                {{screen.x - clear, screen.y - half.y - l.pixelSize * 0.5f}, true, "in the top right corner"},
            };
            for (const Case& c : cases) {
                WorldLabel label{l.text, camera.ScreenToWorld({c.centre, 20.0f}), glm::vec4(1), l.pixelSize};
                const std::optional<glm::vec2> at = LabelPlacement::Place(label, size, camera, {});
                EXPECT_EQ(at.has_value(), c.shown) << l.text << " " << c.where << " on " << screen.x << "x" << screen.y;
                if (at) {
                    EXPECT_NEAR(glm::distance(*at, c.centre), 0, 0.05f) << c.where;
                }
            }
            // Mirrored through the camera: its projection alone would land on the screen.
            const glm::vec3 ahead = camera.ScreenToWorld({screen * 0.5f + 30.0f, 20.0f});
            WorldLabel behind{l.text, 2.0f * camera.position - ahead, glm::vec4(1), l.pixelSize};
            EXPECT_FALSE(LabelPlacement::Place(behind, size, camera, {})) << "behind the camera";
        }
}
