/*
 * Checks a button that shrinks and springs back when pressed and swells under the mouse. A press,
 * or a call to Scale, runs the animation and reports through OnDown and OnUp; the tests record
 * those reports in one list and compare the scale as virtual time advances. Hover is driven by
 * moving the mouse position without clicking.
 */
#include "uikit/ScalableButton.h"

#include "engine/ui/Button.h"
#include "tests/uikit/KitScene.h"

#include <string>
#include <vector>

using namespace Engine;
using namespace Trevane;

namespace {
struct Scalable : KitScene {
    ScalableButton* scalable = nullptr;
    std::vector<std::string> events;
    void SetUp() override {
        Load(R"({"name": "B", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
                   {"type": "ScalableButton", "scaleDuration": 0.15}]})");
        scalable = Get<ScalableButton>("B");
        // Both listeners and the callbacks given to Scale append to the same list, so the order
        // between them can be compared.
        scalable->OnDown.Add([this] { events.push_back("down"); });
        scalable->OnUp.Add([this] { events.push_back("up"); });
    }
};
}  // namespace

TEST_F(Scalable, ClickShrinksAndRestoresWithCallbacksInOrder) {
    Click({0, 0});
    // Three frames are 0.05 seconds, well inside the 0.15-second scaleDuration. With the 0.35 that
    // follow, the time exceeds two such durations, enough to shrink and restore.
    Frames(3);
    EXPECT_LT(scalable->transform().localScale().x, 1);
    Seconds(0.35f);
    EXPECT_EQ(scalable->transform().localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));

    events.clear();
    scalable->Scale(
        true, [this] { events.push_back("code down"); }, [this] { events.push_back("code up"); });
    Seconds(0.35f);
    // The caller's callbacks enclose the listeners: first on the way down, last on the way up.
    // After this call with true the object is inactive.
    EXPECT_EQ(events, (std::vector<std::string>{"code down", "down", "up", "code up"}));
    EXPECT_FALSE(scalable->gameObject().activeSelf());
}

TEST_F(Scalable, SecondPressDuringTheAnimationIsIgnored) {
    Click({0, 0});
    Click({0, 0});
    // Twice the 0.35 seconds allowed for one press, so a second press that was queued and not
    // dropped would add another pair of events.
    Seconds(0.7f);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
}

TEST_F(Scalable, NonInteractableIgnoresClicksAndDisablesItsButton) {
    scalable->SetInteractable(false);
    EXPECT_FALSE(Get<Button>("B")->interactable);
    Click({0, 0});
    Seconds(0.35f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(scalable->transform().localScale(), Vec3(1, 1, 1));
}

// Desktop hover: the mouse over the button swells it a little, leaving it or a press brings
// it back, and a button under something else does not answer.
TEST_F(KitScene, HoverSwellsTheButtonTheMouseIsOverAndOnlyThatOne) {
    // Cover shares its centre with Under, is larger and comes later among the children, so it is
    // drawn on top and takes the pointer.
    Load(R"({"name": "B", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"},
                {"type": "Button"}, {"type": "ScalableButton", "hoverScalePercent": 0.1, "hoverDuration": 0.1}]},
            {"name": "Under", "components": [{"type": "RectTransform", "anchoredPosition": [0, 300],
                "sizeDelta": [200, 100]}, {"type": "Image"}, {"type": "Button"},
                {"type": "ScalableButton", "hoverScalePercent": 0.1}]},
            {"name": "Cover", "components": [{"type": "RectTransform", "anchoredPosition": [0, 300],
                "sizeDelta": [400, 200]}, {"type": "Image"}]})");
    Transform& button = Find("B")->transform();
    input().SetMousePosition(Window({0, 0}));
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(button.localScale().x, 1.1f);
    // This one move tests two things: B must shrink back once the mouse leaves it, and Under must
    // stay at rest beneath the cover.
    input().SetMousePosition(Window({0, 300}));
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(button.localScale().x, 1);
    EXPECT_FLOAT_EQ(Find("Under")->transform().localScale().x, 1) << "drawn under the cover";

    input().SetMousePosition(Window({0, 0}));
    Seconds(0.2f);
    // Pressed while swollen, so the animation has to come back to 1.1 and not to 1.
    Click({0, 0});
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(button.localScale().x, 1.1f) << "a press returns to the hovered size";
    Find("B")->SetActive(false);
    // Read without a frame in between, so the scale must be reset during deactivation; otherwise
    // the button would reappear swollen.
    EXPECT_FLOAT_EQ(button.localScale().x, 1) << "hidden at rest";
}
