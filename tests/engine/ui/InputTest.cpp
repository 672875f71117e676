#include "engine/input/Input.h"

#include "engine/core/World.h"
#include "engine/window/WindowEvent.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
// The other fields keep their defaults, and a test fills in those its event type needs.
WindowEvent Event(WindowEventType type) {
    WindowEvent e;
    e.type = type;
    return e;
}
}  // namespace

TEST(InputTest, AxesTakeTheSourceOfLargestMagnitude) {
    struct Case {
        Vec2 joystick;
        Key key;
        Vec2 stick;
        float horizontal, vertical;
    };
    // Each axis picks its source separately. In the third row the stick's -0.5 beats the
    // joystick's 0.3 horizontally, while the joystick's -0.2 beats the stick's 0.1 vertically. A
    // key counts as a full 1, so A overrides a joystick at 0.3.
    const Case cases[] = {
        {{0, 0}, Key::Unknown, {0, 0}, 0, 0},
        {{0.3f, 0}, Key::A, {0, 0}, -1, 0},
        {{0.3f, -0.2f}, Key::Unknown, {-0.5f, 0.1f}, -0.5f, -0.2f},
        {{0, 0}, Key::Up, {0, 0}, 0, 1},
        {{0, 0}, Key::S, {0, 0.4f}, 0, -1},
        {{0.9f, 0}, Key::Unknown, {0, 0}, 0.9f, 0},
    };
    for (const Case& c : cases) {
        Input input;
        input.SetJoystick(c.joystick);
        // Rows without a key press Key::Unknown, which must not move either axis.
        input.SetKey(c.key, true);
        input.SetGamepadStick(c.stick);
        EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), c.horizontal);
        EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), c.vertical);
    }
    Input input;
    input.SetKey(Key::D, true);
    // An axis name that is not known reads as 0.
    EXPECT_EQ(input.GetAxis("Jump"), 0);
}

TEST(InputTest, OppositeKeysCancel) {
    Input input;
    input.SetKey(Key::Left, true);
    // The arrows and the letters feed the same axis, so Left's -1 and D's +1 cancel although they
    // come from different key sets.
    input.SetKey(Key::D, true);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0);
}

TEST(InputTest, EdgesLastOneFrameAndHeldStateStays) {
    World world;
    Input& input = Input::Of(world);
    WindowEvent down = Event(WindowEventType::KeyDown);
    down.key = Key::Enter;
    input.Feed(down);
    WindowEvent text = Event(WindowEventType::Text);
    text.text = "é";
    input.Feed(text);
    EXPECT_TRUE(input.GetKeyDown(Key::Enter));
    EXPECT_EQ(input.TextTyped(), "é");
    // The step ends the input's frame: the press edge and the typed text go, the held key stays.
    world.Step(1.0f / 60);
    EXPECT_FALSE(input.GetKeyDown(Key::Enter));
    EXPECT_TRUE(input.GetKey(Key::Enter));
    EXPECT_EQ(input.TextTyped(), "");

    down.repeat = true;  // a held key's repeats are not new presses
    input.Feed(down);
    EXPECT_FALSE(input.GetKeyDown(Key::Enter));
    input.Feed([] {
        WindowEvent up = Event(WindowEventType::KeyUp);
        up.key = Key::Enter;
        return up;
    }());
    EXPECT_TRUE(input.GetKeyUp(Key::Enter));
    EXPECT_FALSE(input.GetKey(Key::Enter));
}

TEST(InputTest, ModifiersRepeatsAndClickCountsArriveFromEvents) {
    Input input;
    WindowEvent ctrl = Event(WindowEventType::KeyDown);
    ctrl.modifiers.control = true;  // the Ctrl key itself reads as Unknown
    input.Feed(ctrl);
    WindowEvent a = Event(WindowEventType::KeyDown);
    a.key = Key::A;
    a.modifiers.control = true;
    input.Feed(a);
    EXPECT_TRUE(input.GetKeyDown(Key::A));
    EXPECT_TRUE(input.Modifiers().control);
    input.EndFrame();

    WindowEvent backspace = Event(WindowEventType::KeyDown);
    backspace.key = Key::Backspace;
    input.Feed(backspace);
    input.EndFrame();
    EXPECT_FALSE(input.GetKeyTyped(Key::Backspace));
    backspace.repeat = true;
    input.Feed(backspace);
    EXPECT_FALSE(input.GetKeyDown(Key::Backspace));
    EXPECT_TRUE(input.GetKeyTyped(Key::Backspace)) << "a held key's repeat types again";
    input.EndFrame();
    EXPECT_FALSE(input.GetKeyTyped(Key::Backspace));

    WindowEvent released = Event(WindowEventType::KeyUp);
    input.Feed(released);
    EXPECT_FALSE(input.Modifiers().control) << "Ctrl let go";

    WindowEvent press = Event(WindowEventType::MouseDown);
    press.mouseButton = 1;
    press.clicks = 2;
    input.Feed(press);
    EXPECT_EQ(input.PointerClicks(), 2);
    input.SetModifiers({.shift = true});
    input.Feed(Event(WindowEventType::FocusLost));
    EXPECT_EQ(input.Modifiers(), KeyModifiers{}) << "a Shift let go in another window never arrives";
}

TEST(InputTest, PressAndReleaseInOneFrameAreBothSeen) {
    Input input;
    input.SetMouseButton(true, {10, 20});
    // No frame ends in between, so a quick click keeps both edges although the button is already
    // up. The position is that of the latest event.
    input.SetMouseButton(false, {12, 20});
    EXPECT_TRUE(input.PointerPressed());
    EXPECT_TRUE(input.PointerReleased());
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), Vec2(12, 20));
}

TEST(InputTest, FirstFingerIsThePointerAndMouseCopiesOfTouchesAreIgnored) {
    Input input;
    input.TouchDown(7, {100, 200});
    WindowEvent synthetic = Event(WindowEventType::MouseDown);
    synthetic.mouseButton = 1;
    synthetic.fromTouch = true;
    synthetic.position = {5, 5};
    // If this copy were taken, the pointer would jump to (5, 5).
    input.Feed(synthetic);
    input.TouchDown(8, {300, 300});
    input.TouchMove(7, {110, 210});
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), Vec2(110, 210));
    EXPECT_EQ(input.TouchCount(), 2u);

    input.EndFrame();
    // The second finger counts as a touch but does not own the pointer, so lifting it is no
    // release.
    input.TouchUp(8, {300, 300});
    EXPECT_FALSE(input.PointerReleased());
    input.TouchUp(7, {120, 220});
    EXPECT_TRUE(input.PointerReleased());
    EXPECT_FALSE(input.PointerHeld());
}

TEST(InputTest, WithMultiTouchOffOnlyThePrimaryFingerCounts) {
    Input input;
    input.multiTouchEnabled = false;
    input.TouchDown(1, {0, 0});
    input.TouchDown(2, {50, 50});
    EXPECT_EQ(input.TouchCount(), 1u);
    // The refused finger's later moves must be dropped as well, or they would drag the pointer
    // away from the first.
    input.TouchMove(2, {60, 60});
    EXPECT_EQ(input.PointerPosition(), Vec2(0, 0));
}

TEST(InputTest, ControllerButtonAndStickArriveFromEvents) {
    Input input;
    WindowEvent a = Event(WindowEventType::GamepadButtonDown);
    a.button = GamepadButton::A;
    input.Feed(a);
    WindowEvent axis = Event(WindowEventType::GamepadAxis);
    axis.stick = {0, 0.75f};
    input.Feed(axis);
    EXPECT_TRUE(input.GetGamepadButtonDown(GamepadButton::A));
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0.75f);
}

// Releases that happen while another window has the focus never arrive.
TEST(InputTest, LosingFocusReleasesKeysButtonsAndFingers) {
    Input input;
    input.SetKey(Key::W, true);
    input.SetGamepadButton(GamepadButton::A, true);
    input.TouchDown(4, {10, 10});
    input.TouchDown(5, {20, 20});
    // Clears the press edges, so the release seen below can only come from the loss of focus.
    input.EndFrame();
    input.Feed(Event(WindowEventType::FocusLost));
    EXPECT_FALSE(input.GetKey(Key::W));
    EXPECT_FALSE(input.GetGamepadButton(GamepadButton::A));
    EXPECT_TRUE(input.PointerReleased());
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_EQ(input.TouchCount(), 0u);
    // Without this the release edge would still be set when the new touch begins. Finger 5 was
    // secondary before, and reusing its id must not keep it so.
    input.EndFrame();
    input.TouchDown(5, {30, 30});  // a finger after the return is a new primary
    EXPECT_TRUE(input.PointerPressed());
    EXPECT_EQ(input.PointerPosition(), Vec2(30, 30));
}
