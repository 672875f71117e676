#include "uikit/SettingsPanel.h"

#include "engine/ui/CanvasGroup.h"
#include "tests/uikit/KitScene.h"

using namespace Engine;
using namespace Trevane;

namespace {
struct Settings : KitScene {
    SettingsPanel* panel = nullptr;
    Transform* list = nullptr;
    void SetUp() override {
        Load(R"({"name": "Settings", "components": [{"type": "RectTransform"}, {"type": "Image"},
                   {"type": "Button", "onClick": [{"target": "Canvas/Panel", "method": "SettingsPanel.OpenClosePanel"}]}]},
                {"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"},
                   {"type": "SettingsPanel", "verticalLayout": "Canvas/Panel/List", "canvasGroup": "Canvas/Panel"}],
                 "children": [{"name": "List", "components": [{"type": "RectTransform"}, {"type": "VerticalLayoutGroup"}]}]})");
        panel = Get<SettingsPanel>("Panel");
        list = &Find("Panel/List")->transform();
    }
};
}  // namespace

TEST_F(Settings, StartsFoldedAndOneTapUnfolds) {
    EXPECT_EQ(list->localScale(), Vec3(1, 0, 1));
    Click({0, 0});
    EXPECT_TRUE(panel->IsOpen());
    // The group is locked while the list unfolds. Waiting 0.3 s outlasts the 0.25 s animation, so
    // the scale can then be compared exactly.
    EXPECT_FALSE(Get<CanvasGroup>("Panel")->interactable);
    Seconds(0.3f);
    EXPECT_EQ(list->localScale().y, 1);
    EXPECT_TRUE(Get<CanvasGroup>("Panel")->interactable);
}

TEST_F(Settings, DoubleTapWithinTheAnimationFoldsBack) {
    Click({0, 0});
    Click({0, 0});  // 4 frames in: well inside 0.25 s
    EXPECT_FALSE(panel->IsOpen());
    Seconds(0.5f);
    EXPECT_EQ(list->localScale().y, 0);
    EXPECT_TRUE(Get<CanvasGroup>("Panel")->interactable);
}

TEST_F(Settings, ReEnablingFoldsItAgain) {
    panel->Show();
    Seconds(0.3f);
    panel->gameObject().SetActive(false);
    panel->gameObject().SetActive(true);
    // No frame runs after re-enabling, so the fold must be immediate, not animated.
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(list->localScale().y, 0);
}

// Disabled mid-animation (also mid-reversal): nothing left running unfolds it behind its back,
// and it is usable again once shown.
TEST_F(Settings, DisabledMidAnimationComesBackFolded) {
    for (int taps : {1, 2, 3}) {
        for (int i = 0; i < taps; ++i) panel->OpenClosePanel();
        Frames(3);
        panel->gameObject().SetActive(false);
        Frames(3);  // back while the tween would still run
        panel->gameObject().SetActive(true);
        Seconds(0.5f);
        EXPECT_FALSE(panel->IsOpen()) << taps;
        EXPECT_EQ(list->localScale().y, 0) << taps;
        EXPECT_TRUE(Get<CanvasGroup>("Panel")->interactable) << taps;
    }
}
