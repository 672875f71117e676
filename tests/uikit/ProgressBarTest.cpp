/*
 * Checks a progress bar whose value changes at once while its fill image follows over time. The
 * bar, its fill, its emblem and two level labels come from one JSON scene. Tests set a value,
 * advance virtual time, and compare the stored value with the fill, also when the bar is switched
 * off and on midway.
 */
#include "uikit/ProgressBar.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/uikit/KitScene.h"

using namespace Engine;
using namespace Trevane;

namespace {
struct Bar : KitScene {
    ProgressBar* bar = nullptr;
    Image* fill = nullptr;
    void SetUp() override {
        Load(R"({"name": "Bar", "components": [{"type": "RectTransform"},
                   {"type": "ProgressBar", "fillImage": "Canvas/Bar/Fill", "finishEmblem": "Canvas/Bar/Emblem",
                    "txtLevelInRect": "Canvas/Bar/In", "txtLevelAbove": "Canvas/Bar/Above", "value": 0.25,
                    "punch": [0.5, 0.5, 0], "duration": 1, "updateOnEnable": true}],
                 "children": [{"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                              {"name": "Emblem", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                              {"name": "In", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                              {"name": "Above", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})");
        bar = Get<ProgressBar>("Bar");
        fill = Get<Image>("Bar/Fill");
    }
};
}  // namespace

TEST_F(Bar, StartsAtItsValueAndClampsWrites) {
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.25f);
    const std::pair<float, float> cases[] = {{1.7f, 1}, {-0.2f, 0}, {0.6f, 0.6f}};
    for (auto [written, stored] : cases) {
        bar->SetValue(written);
        EXPECT_FLOAT_EQ(bar->Value(), stored);
        // One frame is enough although the scene sets a duration of 1, so a write with a single
        // argument is not spread over that second.
        Frames();
        EXPECT_FLOAT_EQ(fill->fillAmount, stored);
    }
}

TEST_F(Bar, ValueIsTheTargetWhileTheFillCatchesUp) {
    bar->SetValue(1, 1, "Linear");
    EXPECT_EQ(bar->Value(), 1);
    // Halfway from 0.25 to 1 the linear fill is near 0.625, while Value() already answers 1.
    Seconds(0.5f);
    EXPECT_GT(fill->fillAmount, 0.25f);
    EXPECT_LT(fill->fillAmount, 1);
}

TEST_F(Bar, DisableAndEnableMidAnimationJumpToTheTarget) {
    bar->SetValue(0.9f, 2);
    Transform& emblem = Find("Bar/Emblem")->transform();
    bar->PunchFinishEmblem();
    Seconds(0.3f);
    // Makes sure the animation is still under way; otherwise the jump checked below would prove
    // nothing.
    ASSERT_LT(fill->fillAmount, 0.9f);
    bar->gameObject().SetActive(false);
    // No frame runs after the deactivation, so the fill must jump and the punched emblem return to
    // full size while the bar is being disabled.
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.9f);
    EXPECT_EQ(emblem.localScale(), Vec3(1, 1, 1));

    bar->gameObject().SetActive(true);
    bar->SetValue(0.1f, 2);
    Frames();
    // Toggles the component alone this time, with its object left active.
    bar->SetEnabled(false);
    bar->SetEnabled(true);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.1f);
}

TEST_F(Bar, LevelLabelsShowTheNumberAndResetToOneOnEnable) {
    bar->SetLevelNumber(12);
    EXPECT_EQ(Get<Text>("Bar/In")->text, "12");
    EXPECT_EQ(Get<Text>("Bar/Above")->text, "12");
    bar->SetEnabled(false);
    bar->SetEnabled(true);
    // The 12 set earlier is not kept, so a level number has to be set again after the bar is
    // enabled.
    EXPECT_EQ(Get<Text>("Bar/Above")->text, "1");
}
