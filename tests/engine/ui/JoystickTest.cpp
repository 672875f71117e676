/*
 * Checks a joystick that appears where a finger lands inside its zone and turns the drag into the
 * Horizontal and Vertical axes. Positions passed to Press, MoveTo and Release are measured from
 * the canvas centre with y up, so the zone covers the lower half of the screen. The base is 200
 * wide, which gives a radius of 100 and makes a drag of 50 read as 0.5. Releasing or disabling the
 * joystick zeroes the axes.
 */
#include "engine/ui/Joystick.h"

#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Engine;

namespace {
struct Stick : UiFixture {
    Joystick* joystick = nullptr;
    GameObject* base = nullptr;
    RectTransform* knob = nullptr;
    void SetUp() override {
        GameObject* zone = Box("Zone", nullptr, {0, -320}, {720, 640});
        // The zone is invisible but must still receive presses.
        zone->GetComponent<Image>()->SetAlpha(0);
        base = Box("Base", zone, {0, 0}, {200, 200});
        knob = Box("Knob", base, {0, 0}, {80, 80})->GetComponent<RectTransform>();
        joystick = zone->AddComponent<Joystick>();
        joystick->background = base->GetComponent<RectTransform>();
        joystick->handle = knob;
        joystick->deadZone = 0.1f;
        base->SetActive(false);  // as the joystick hides it when it wakes with its fields set
    }
    Vec2 Axes() { return {input().GetAxis("Horizontal"), input().GetAxis("Vertical")}; }
};
}  // namespace

TEST_F(Stick, PressAnywhereInTheZoneDragAndRelease) {
    EXPECT_FALSE(base->activeSelf());
    Press({-100, -300});
    EXPECT_TRUE(base->activeSelf());
    EXPECT_EQ(Axes(), Vec2(0, 0));
    Vec2 centre = base->GetComponent<RectTransform>()->LocalToScreen({0, 0});
    // The canvas centre is pixel (360, 640), so a press at (-100, -300) puts the base at (260,
    // 340).
    EXPECT_EQ(centre, Vec2(260, 340));

    MoveTo({-100 + 50, -300});  // half the radius to the right
    // The dead zone only cuts small drags and does not rescale the rest, so 50 of 100 stays 0.5.
    EXPECT_NEAR(Axes().x, 0.5f, 1e-4);
    EXPECT_NEAR(Axes().y, 0, 1e-4);
    EXPECT_NEAR(knob->anchoredPosition.x, 50, 1e-3);

    MoveTo({-100, -300 + 400});  // far up, beyond the zone: clamped to length 1
    EXPECT_NEAR(Axes().y, 1, 1e-4);
    EXPECT_NEAR(knob->anchoredPosition.y, 100, 1e-3);

    // 5 of 100 is 0.05, below the dead zone of 0.1.
    MoveTo({-100 + 5, -300});  // inside the dead zone
    EXPECT_EQ(Axes(), Vec2(0, 0));

    // Pushes the stick fully left first, so the zeros after the release prove a reset.
    MoveTo({-200, -300});
    Release({-200, -300});
    EXPECT_EQ(Axes(), Vec2(0, 0));
    EXPECT_FALSE(base->activeSelf());
    EXPECT_EQ(knob->anchoredPosition, Vec2(0, 0));
}

TEST_F(Stick, PressOutsideTheZoneDoesNothingAndKeysStillSteer) {
    Press({0, 300});
    EXPECT_FALSE(base->activeSelf());
    input().SetKey(Key::W, true);
    EXPECT_EQ(Axes(), Vec2(0, 1));
}

TEST_F(Stick, DisablingMidDragReleasesTheAxes) {
    Press({0, -300});
    MoveTo({80, -300});
    ASSERT_GT(Axes().x, 0.5f);
    // No release follows, so disabling must clear the axes itself or the player would keep
    // steering.
    joystick->gameObject().SetActive(false);
    EXPECT_EQ(Axes(), Vec2(0, 0));
}

// A page fading in takes no input yet; a finger already down on it steers once it does.
TEST_F(Stick, APressMadeWhileItsPageFadesInSteersOnceThePageTakesInput) {
    auto* group = joystick->gameObject().AddComponent<CanvasGroup>();
    group->interactable = false;
    Press({0, -300});
    MoveTo({0, -300 + 60});
    EXPECT_FALSE(base->activeSelf());
    EXPECT_EQ(Axes(), Vec2(0, 0));

    group->interactable = true;
    MoveTo({0, -300 + 70});
    EXPECT_TRUE(base->activeSelf());
    EXPECT_EQ(base->GetComponent<RectTransform>()->LocalToScreen({0, 0}), Vec2(360, 340))
        << "the stick stands where the finger came down";
    // The finger went from y -300 to -230, so 70 of 100 gives 0.7, measured from the press and not
    // from where the page woke up.
    EXPECT_NEAR(Axes().y, 0.7f, 1e-4) << "and the drag so far counts at once";
    Release({0, -230});
    EXPECT_EQ(Axes(), Vec2(0, 0));
}

TEST_F(Stick, APressReleasedBeforeThePageTakesInputIsForgotten) {
    auto* group = joystick->gameObject().AddComponent<CanvasGroup>();
    group->interactable = false;
    Press({0, -300});
    Release({0, -300});
    group->interactable = true;
    Frames();
    EXPECT_FALSE(base->activeSelf());
    Press({0, 300});  // outside the zone: nothing pending, nothing pressed
    // Sliding into the zone is not enough: the press itself has to start there.
    MoveTo({0, -300});
    EXPECT_FALSE(base->activeSelf());
}
