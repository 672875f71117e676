/*
 * Checks number labels that count towards a new total, and the floating texts thrown when the
 * total changes. The counter uses a spawner, which takes its texts from a pool filled from an
 * inactive template. Add and Remove start the animation, the tests advance virtual time, then read
 * the label and the pool's active and inactive lists. An earned-coins panel and a counter without
 * floating texts share the scene.
 */
#include "uikit/CoinsCounter.h"

#include "engine/ui/Text.h"
#include "framework/pools/Pool.h"
#include "tests/uikit/KitScene.h"
#include "uikit/EarnedCoinsPanel.h"

using namespace Engine;
using namespace Trevane;

namespace {
struct Counter : KitScene {
    CoinsCounter* counter = nullptr;
    Text* label = nullptr;
    Zarvik::Pool* pool = nullptr;
    void SetUp() override {
        // Components refer to each other by path from the canvas, so renaming an object here means
        // changing those paths too. Quick gives no updateDuration, which the zero-duration test
        // relies on.
        Load(R"({"name": "Counter",
                 "components": [{"type": "RectTransform"}, {"type": "Text", "text": "0"},
                                {"type": "ContentSizeFitter", "horizontalFit": 1},
                                {"type": "CoinsCounter", "sizeFilter": "Canvas/Counter", "txtValue": "Canvas/Counter",
                                 "updateDuration": 1, "updateEase": "Linear", "useFloatingText": true,
                                 "floatingTextSpawner": "Canvas/Spawner",
                                 "addingColor": "#00ff00", "removingColor": "#ff0000"}]},
                {"name": "Spawner", "components": [{"type": "RectTransform"},
                    {"type": "FloatingTextSpawner", "pool": "Canvas/Pool", "spawnAnchorPos": [0, 0],
                     "floatEndAnchorPos": [0, 100], "moveDuration": 0.5, "fadeDuration": 0.5}]},
                {"name": "Pool", "components": [{"type": "RectTransform"},
                    {"type": "Pool", "template": "Canvas/FloatingTemplate", "initialCount": 1}]},
                {"name": "FloatingTemplate", "active": false,
                 "components": [{"type": "RectTransform"}, {"type": "Text"}, {"type": "FloatingText", "text": "Canvas/FloatingTemplate"}]},
                {"name": "Earned", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "0"},
                    {"type": "EarnedCoinsPanel", "txtValue": "Canvas/Earned"}]},
                {"name": "Quick", "components": [{"type": "RectTransform"}, {"type": "Text"},
                    {"type": "CoinsCounter", "txtValue": "Canvas/Quick"}]})");
        counter = Get<CoinsCounter>("Counter");
        label = Get<Text>("Counter");
        pool = Get<Zarvik::Pool>("Pool");
    }
    int Shown() const { return std::stoi(label->text); }
};
}  // namespace

TEST_F(Counter, SetValueShowsAtOnceAndRefitsTheBox) {
    counter->SetValue(100);
    EXPECT_EQ(label->text, "100");
    float width = label->GetComponent<RectTransform>()->sizeDelta.x;
    counter->SetValue(100000);
    // No frame passes between the write and this check, so the box must be refitted within
    // SetValue itself.
    EXPECT_GT(label->GetComponent<RectTransform>()->sizeDelta.x, width);
    EXPECT_EQ(counter->GetValue(), 100000);
}

TEST_F(Counter, ZeroAndNegativeAmountsChangeNothing) {
    counter->SetValue(100);
    counter->Add(0);
    counter->Add(-5);
    counter->Remove(0);
    // Longer than the one-second updateDuration, so a count started by mistake would have finished
    // and changed the label.
    Seconds(1.1f);
    EXPECT_EQ(counter->GetValue(), 100);
    EXPECT_EQ(label->text, "100");
    EXPECT_TRUE(pool->ActiveItems().empty());
}

TEST_F(Counter, AddCountsUpAndThrowsAPrefixedTextInTheAddingColour) {
    counter->SetValue(100);
    counter->Add(50);
    ASSERT_EQ(pool->ActiveItems().size(), 1u);
    auto* floating = pool->ActiveItems().front()->GetComponent<Text>();
    EXPECT_EQ(floating->text, "+50");
    EXPECT_EQ(floating->color.g, 1);
    EXPECT_EQ(floating->color.r, 0);
    // A linear count from 100 to 150 is near 125 after half a second. The bounds are loose so that
    // the exact frame does not matter.
    Seconds(0.5f);
    EXPECT_GT(Shown(), 100);
    EXPECT_LT(Shown(), 150);
    Seconds(0.6f);
    EXPECT_EQ(label->text, "150");
}

TEST_F(Counter, RemoveCountsDownWithTheRemovingPrefix) {
    counter->SetValue(150);
    counter->Remove(30);
    Seconds(1.1f);
    EXPECT_EQ(label->text, "120");
    // The text flies for half a second, so after 1.1 seconds it is back among the inactive items,
    // still carrying its last string.
    EXPECT_EQ(pool->InactiveItems().front()->GetComponent<Text>()->text, "-30");
}

TEST_F(Counter, SecondAddContinuesFromTheNumberOnScreen) {
    counter->SetValue(0);
    counter->Add(100);
    Seconds(0.5f);
    int onScreen = Shown();
    ASSERT_GT(onScreen, 0);
    // The label is near 50 here while the target moves from 100 to 200. Counting on from the old
    // target would fail the check below 100, and restarting from 0 would fail the one against
    // onScreen.
    counter->Add(100);
    Frames();
    EXPECT_GE(Shown(), onScreen);  // no jump back, no jump to the old target
    EXPECT_LT(Shown(), 100);
    Seconds(1.1f);
    EXPECT_EQ(label->text, "200");
}

TEST_F(Counter, FloatingTextsGoBackToThePoolAndComeOutOpaque) {
    counter->SetValue(0);
    counter->Add(1);
    counter->Add(2);  // the pool of one grows while both fly
    EXPECT_EQ(pool->ActiveItems().size(), 2u);
    Seconds(0.6f);
    EXPECT_TRUE(pool->ActiveItems().empty());
    EXPECT_EQ(pool->InactiveItems().size(), 2u);

    counter->Add(3);
    ASSERT_EQ(pool->ActiveItems().size(), 1u);
    auto* reused = pool->ActiveItems().front()->GetComponent<Text>();
    // The last flight faded this text and moved it towards (0, 100). Both must be undone when it
    // is taken out again, before a frame has run.
    EXPECT_EQ(reused->color.a, 1);
    EXPECT_EQ(reused->GetComponent<RectTransform>()->anchoredPosition, Vec2(0, 0));
}

TEST_F(Counter, EarnedPanelCountsFromWhatItShows) {
    auto* panel = Get<EarnedCoinsPanel>("Earned");
    auto* shown = Get<Text>("Earned");
    panel->SetValue(20).AnimateTo(120);
    Frames();
    // One frame in, a count that began at 0 instead of the 20 on show would still be below 20.
    EXPECT_GE(std::stoi(shown->text), 20);
    Seconds(0.35f);
    EXPECT_EQ(shown->text, "120");
}

TEST_F(Counter, ZeroDurationJumpsOnTheNextStep) {
    auto* quick = Get<CoinsCounter>("Quick");
    quick->SetValue(5);
    quick->Add(10);
    // Even with no duration, Add does not write the label itself. Code reading the text straight
    // after Add still sees 5, and 15 appears with the next step.
    EXPECT_EQ(Get<Text>("Quick")->text, "5");
    Frames();
    EXPECT_EQ(Get<Text>("Quick")->text, "15");
}
