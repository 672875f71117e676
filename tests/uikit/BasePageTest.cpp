/*
 * Loads an inactive page holding a default button, then moves virtual time through its show and
 * hide fades. Show and Hide start a fade, Seconds lets it run, and the tests compare the group's
 * alpha and interactable flag and the page's active state along the way. Presses that get through
 * are counted in clicks.
 */
#include "uikit/BasePage.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/uikit/KitScene.h"

using namespace Engine;
using namespace Trevane;

namespace {
struct Page : KitScene {
    int clicks = 0;
    BasePage* page = nullptr;
    CanvasGroup* group = nullptr;
    void SetUp() override {
        Load(R"({"name": "Page", "active": false,
                 "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                {"type": "CanvasGroup"}, {"type": "BasePage"}],
                 "children": [{"name": "Go", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                                            {"type": "Button", "isDefault": true}]}]})");
        page = Get<BasePage>("Page");
        group = Get<CanvasGroup>("Page");
        Get<Button>("Page/Go")->onClick.Add([this] { ++clicks; });
    }
};
}  // namespace

TEST_F(Page, ShowActivatesAtAlphaZeroAndBlocksInputUntilTheFadeEnds) {
    page->Show();
    EXPECT_TRUE(page->gameObject().activeSelf());
    EXPECT_EQ(group->alpha, 0);
    Click({0, 0});
    // The button is marked isDefault, so the keyboard is tried as well as the pointer; neither may
    // get through during the fade.
    Tap(Key::Enter);
    Seconds(0.3f);
    EXPECT_GT(group->alpha, 0);
    EXPECT_LT(group->alpha, 1);
    Click({0, 0});
    EXPECT_EQ(clicks, 0);
    Seconds(0.75f);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->interactable);
    Click({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Page, HideFadesOutThenDeactivatesReadyForTheNextShow) {
    page->Show();
    Seconds(0.8f);
    page->Hide();
    EXPECT_FALSE(group->interactable);
    Seconds(0.4f);
    EXPECT_TRUE(page->gameObject().activeSelf());
    EXPECT_LT(group->alpha, 1);
    Seconds(0.4f);
    EXPECT_FALSE(page->gameObject().activeSelf());
    // Interactable is back on although the page is hidden at alpha 0, so Hide does not leave its
    // input block behind.
    EXPECT_TRUE(group->interactable);
    EXPECT_EQ(group->alpha, 0);

    page->Show();
    Seconds(0.8f);
    EXPECT_EQ(group->alpha, 1);
}

TEST_F(Page, DisablingMidFadeStopsTheFadeWhereItIs) {
    page->Show();
    Seconds(0.3f);
    page->gameObject().SetActive(false);
    // Sampled after deactivation and compared a second later, so a fade still running on the
    // inactive page would show up.
    float alpha = group->alpha;
    Seconds(1);
    EXPECT_EQ(group->alpha, alpha);
    EXPECT_FALSE(group->interactable);  // the completion never ran
}
