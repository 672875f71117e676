/*
 * Checks small UI animation components by loading each from JSON, triggering it, advancing
 * simulated time and reading the resulting position, angle, alpha or active state. Many checks
 * fall in the middle of an animation as well as after it, because interrupting, repeating or
 * stopping one is where the components' rules differ. Waits that should see a finished animation
 * run slightly past its duration.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "tests/uikit/KitScene.h"
#include "uikit/AnchorMoveAnimation.h"
#include "uikit/ImageSpriteToggle.h"
#include "uikit/LoopedAnchorAnimation.h"
#include "uikit/RotationToggleAnim.h"
#include "uikit/ShadowRotator.h"
#include "uikit/StartScreen.h"
#include "uikit/SwipeToMoveHandAnimation.h"

#include <cmath>

using namespace Engine;
using namespace Trevane;

TEST_F(KitScene, AnchorMoveSnapsToItsFirstPointEvenMidMove) {
    Load(R"({"name": "M", "components": [{"type": "RectTransform"},
              {"type": "AnchorMoveAnimation", "startPos": [0, 0], "endPos": [100, 0], "duration": 1}]})");
    auto* move = Get<AnchorMoveAnimation>("M");
    auto* rect = Get<RectTransform>("M");
    move->Play(AnimationDirection::StartToEnd);
    Seconds(0.5f);
    ASSERT_GT(rect->anchoredPosition.x, 0);
    // At 0.5 s the 1 s move is still under way. Playing the other direction must drop it and jump
    // to that direction's first point, (100, 0), before any frame runs.
    move->Play(AnimationDirection::EndToStart);
    EXPECT_EQ(rect->anchoredPosition, Vec2(100, 0));
    Seconds(1.1f);
    EXPECT_EQ(rect->anchoredPosition, Vec2(0, 0));
    move->Play(AnimationDirection::StartToEnd);
    // Stopping straight after Play leaves the element on the start point it snapped to; a
    // surviving tween would have moved it within the next 0.2 s.
    move->Stop();
    Seconds(0.2f);
    EXPECT_EQ(rect->anchoredPosition, Vec2(0, 0));
}

TEST_F(KitScene, LoopedMoveComesBackAndKeepsGoing) {
    Load(R"({"name": "L", "components": [{"type": "RectTransform"},
              {"type": "LoopedAnchorAnimation", "startPos": [0, 0], "endPos": [0, 50], "duration": 0.5,
               "ease": "Linear", "playOnEnable": true}]})");
    auto* rect = Get<RectTransform>("L");
    // With linear easing each leg takes 0.5 s for 50 units: near 50 at 0.5 s, near 0 at 1.0 s, and
    // about 25 at 1.25 s, which shows that a second cycle began. The bounds leave room for frame
    // granularity.
    Seconds(0.5f);
    EXPECT_GT(rect->anchoredPosition.y, 45);
    Seconds(0.5f);
    EXPECT_LT(rect->anchoredPosition.y, 5);
    Seconds(0.25f);
    EXPECT_GT(rect->anchoredPosition.y, 15);
    Get<LoopedAnchorAnimation>("L")->Stop();
    float y = rect->anchoredPosition.y;
    Seconds(0.3f);
    EXPECT_EQ(rect->anchoredPosition.y, y);
}

TEST_F(KitScene, RotateDuringARotationIsIgnoredAndKeepsTheDirection) {
    Load(R"({"name": "R", "components": [{"type": "RectTransform"},
              {"type": "RotationToggleAnim", "duration": 0.5, "targetRotation": [0, 0, 90]}]})");
    auto* anim = Get<RotationToggleAnim>("R");
    anim->Rotate();
    EXPECT_TRUE(anim->IsBackwards());
    Seconds(0.2f);
    // Each accepted Rotate flips IsBackwards. This one arrives 0.2 s into a 0.5 s rotation, so the
    // flag stays true and the element still ends at 90 instead of turning back.
    anim->Rotate();
    EXPECT_TRUE(anim->IsBackwards());
    Seconds(0.4f);
    EXPECT_NEAR(anim->transform().localEulerAngles().z, 90, 1e-3);
    anim->Rotate();
    Seconds(0.6f);
    EXPECT_NEAR(anim->transform().localEulerAngles().z, 0, 1e-3);
    EXPECT_FALSE(anim->IsBackwards());
}

TEST_F(KitScene, SpriteToggleFadesOutSwapsAndFadesBackIn) {
    Load(R"({"name": "S", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "sound_on"},
              {"type": "ImageSpriteToggle", "offTogglSprite": "sound_off"}]})");
    auto* image = Get<Image>("S");
    auto* toggle = Get<ImageSpriteToggle>("S");
    toggle->Toggle(false);
    // The swap waits for the fade-out to finish: at 0.1 s the image is partly transparent but
    // keeps its old sprite, and by 0.35 s it has the new one at full alpha.
    Seconds(0.1f);
    EXPECT_LT(image->alpha(), 1);
    EXPECT_EQ(image->sprite, "sound_on");
    Seconds(0.25f);
    EXPECT_EQ(image->sprite, "sound_off");
    EXPECT_EQ(image->alpha(), 1);
    toggle->Toggle(true);  // the sprite it started with is the "on" one
    Seconds(0.35f);
    EXPECT_EQ(image->sprite, "sound_on");
}

TEST_F(KitScene, SwipeHintTracesAFigureEight) {
    Load(R"({"name": "Still", "components": [{"type": "RectTransform"},
              {"type": "SwipeToMoveHandAnimation", "speed": 0, "xLenght": 120, "yLenght": 60}]},
            {"name": "Moving", "components": [{"type": "RectTransform"},
              {"type": "SwipeToMoveHandAnimation", "speed": 0.7853982, "xLenght": 100, "yLenght": 60}]})");
    Frames();
    // Speed 0 holds the angle at 0, so x is the full 120 · cos 0 and y is 0.
    EXPECT_EQ(Get<RectTransform>("Still")->anchoredPosition, Vec2(120, 0));
    Vec2 p = Get<RectTransform>("Moving")->anchoredPosition;  // a quarter-pi step
    // After a step of pi/4, x is 100 · cos(pi/4), about 70.7. The expected y of 30 matches 60 ·
    // sin · cos, that is 60 · 0.5, which crosses zero twice as often as x and so draws the eight.
    EXPECT_NEAR(p.x, 100 * std::cos(0.7853982f), 1e-3);
    EXPECT_NEAR(p.y, 30, 1e-3);
}

TEST_F(KitScene, ShadowKeepsPointingTheSameWayWhileTheElementTurns) {
    Load(R"({"name": "Sh", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Shadow"},
              {"type": "ShadowRotator", "offset": [3, -5]}]})");
    auto* shadow = Get<Shadow>("Sh");
    Frames();
    EXPECT_NEAR(shadow->effectDistance.x, 3, 1e-4);
    EXPECT_NEAR(shadow->effectDistance.y, -5, 1e-4);
    Get<Shadow>("Sh")->transform().SetLocalEulerAngles({0, 0, 90});
    // Turning (x, y) back by 90° gives (y, -x), so the offset (3, -5) becomes (-5, -3).
    Frames();
    // In the element's own turned frame the offset is turned back by 90°.
    EXPECT_NEAR(shadow->effectDistance.x, -5, 1e-4);
    EXPECT_NEAR(shadow->effectDistance.y, -3, 1e-4);
}

TEST_F(KitScene, TutorialButtonIsBlockedWhileThePanelSlidesAway) {
    Load(R"({"name": "Start", "components": [{"type": "RectTransform"},
              {"type": "StartScreen", "tutorial": "Canvas/Tutorial", "tutBtn": "Canvas/Tutorial/Ok", "duration": 1}]},
            {"name": "Tutorial", "components": [{"type": "RectTransform", "anchoredPosition": [10, 20]}],
             "children": [{"name": "Ok", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]})");
    auto* screen = Get<StartScreen>("Start");
    auto* panel = Get<RectTransform>("Tutorial");
    auto* ok = Get<Button>("Tutorial/Ok");
    screen->Hide();
    EXPECT_FALSE(ok->interactable);
    Seconds(0.5f);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    Seconds(0.6f);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    // Once hidden, the panel is back at its authored (10, 20), not where the slide left it, and
    // its button accepts presses again.
    EXPECT_EQ(panel->anchoredPosition, Vec2(10, 20));
    EXPECT_TRUE(ok->interactable);
    screen->Show();
    EXPECT_TRUE(panel->gameObject().activeSelf());
}
