#include "engine/window/WindowEventTranslator.h"

#include "engine/input/Input.h"
#include "engine/window/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

using namespace Engine;

namespace {

// A HiDPI-like window: 360x640 points drawn on 720x1280 pixels.
const WindowEventTranslator::Surface kSurface{{360, 640}, {720, 1280}};

SDL_Event Finger(std::uint32_t type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyEvent(std::uint32_t type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Mouse(std::uint32_t type, int x, int y, std::uint32_t which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event Axis(SDL_GameControllerAxis axis, int value, SDL_JoystickID which = 3) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = which;
    e.caxis.axis = static_cast<std::uint8_t>(axis);
    e.caxis.value = static_cast<std::int16_t>(value);
    return e;
}

}  // namespace

TEST(WindowEventTranslator, KeysTextAndWindowChanges) {
    WindowEventTranslator t;
    auto down = t.Translate(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W), kSurface);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->type, WindowEventType::KeyDown);
    EXPECT_EQ(down->key, Engine::Key::W);
    EXPECT_FALSE(down->repeat);
    auto repeat = t.Translate(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER, true), kSurface);
    EXPECT_EQ(repeat->key, Engine::Key::Enter);
    EXPECT_TRUE(repeat->repeat);
    EXPECT_EQ(t.Translate(KeyEvent(SDL_KEYUP, SDL_SCANCODE_Q), kSurface)->key, Engine::Key::Unknown);

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "é");
    EXPECT_EQ(t.Translate(text, kSurface)->text, "é");

    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    auto r = t.Translate(resized, kSurface);
    EXPECT_EQ(r->type, WindowEventType::Resized);
    EXPECT_EQ(r->size, glm::ivec2(720, 1280)) << "the drawable size, not the points";
    resized.window.event = SDL_WINDOWEVENT_MOVED;
    EXPECT_FALSE(t.Translate(resized, kSurface));
}

TEST(WindowEventTranslator, EditingKeysCarryTheirModifiers) {
    WindowEventTranslator t;
    struct Case {
        SDL_Scancode code;
        std::uint16_t mod;
        Engine::Key key;
        KeyModifiers held;
    } cases[] = {
        {SDL_SCANCODE_HOME, KMOD_NONE, Engine::Key::Home, {}},
        {SDL_SCANCODE_END, KMOD_LSHIFT, Engine::Key::End, {.shift = true}},
        {SDL_SCANCODE_DELETE, KMOD_NONE, Engine::Key::Delete, {}},
        {SDL_SCANCODE_A, KMOD_RCTRL, Engine::Key::A, {.control = true}},
        {SDL_SCANCODE_LEFT, KMOD_LSHIFT | KMOD_LCTRL, Engine::Key::Left, {.shift = true, .control = true}},
        {SDL_SCANCODE_RIGHT, KMOD_LALT | KMOD_NUM, Engine::Key::Right, {.alt = true}},
        {SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, Engine::Key::Unknown, {.shift = true}},
        {SDL_SCANCODE_KP_7, KMOD_NUM, Engine::Key::Unknown, {}},  // types a 7 as text
    };
    for (const Case& c : cases)
        for (std::uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e = KeyEvent(type, c.code);
            e.key.keysym.mod = c.mod;
            auto out = t.Translate(e, kSurface);
            ASSERT_TRUE(out);
            EXPECT_EQ(out->key, c.key) << SDL_GetScancodeName(c.code);
            EXPECT_EQ(out->modifiers, c.held) << SDL_GetScancodeName(c.code);
        }
}

TEST(WindowEventTranslator, MouseButtonsCountTheirClicks) {
    WindowEventTranslator t;
    for (std::uint8_t clicks : {1, 2, 3}) {
        SDL_Event e = Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
        e.button.clicks = clicks;
        EXPECT_EQ(t.Translate(e, kSurface)->clicks, clicks);
    }
}

TEST(WindowEventTranslator, PointerPositionsLeaveInDrawablePixels) {
    WindowEventTranslator t;
    auto press = t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50), kSurface);
    EXPECT_EQ(press->type, WindowEventType::MouseDown);
    EXPECT_EQ(press->mouseButton, 1);
    EXPECT_EQ(press->position, glm::vec2(200, 100));
    EXPECT_FALSE(press->fromTouch);
    EXPECT_TRUE(t.Translate(Mouse(SDL_MOUSEMOTION, 1, 1, SDL_TOUCH_MOUSEID), kSurface)->fromTouch);

    auto finger = t.Translate(Finger(SDL_FINGERMOTION, 9, 0.25f, 0.5f), kSurface);
    EXPECT_EQ(finger->type, WindowEventType::TouchMotion);
    EXPECT_EQ(finger->fingerId, 9);
    EXPECT_EQ(finger->position, glm::vec2(180, 640));
    auto outside = t.Translate(Finger(SDL_FINGERUP, 9, 1.25f, -0.1f), kSurface);
    EXPECT_EQ(outside->type, WindowEventType::TouchUp) << "a finger lifted outside the window still lifts";
    EXPECT_EQ(outside->position, glm::vec2(900, -128));
    EXPECT_FALSE(t.Translate(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), kSurface))
        << "touches made up from the mouse would press twice";
}

TEST(WindowEventTranslator, StickCarriesBothAxesAndReportsOnlyChanges) {
    WindowEventTranslator t(0.2f);
    auto x = t.Translate(Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767), kSurface);
    EXPECT_EQ(x->stick, glm::vec2(1, 0));
    auto y = t.Translate(Axis(SDL_CONTROLLER_AXIS_LEFTY, 32767), kSurface);
    EXPECT_EQ(y->stick, glm::vec2(1, -1)) << "down is positive in SDL";
    EXPECT_FALSE(t.Translate(Axis(SDL_CONTROLLER_AXIS_LEFTY, 32767), kSurface));
    EXPECT_FALSE(t.Translate(Axis(SDL_CONTROLLER_AXIS_RIGHTX, 1000), kSurface));
    EXPECT_EQ(t.Translate(Axis(SDL_CONTROLLER_AXIS_LEFTX, 0, 4), kSurface), std::nullopt)
        << "another controller at rest changes nothing";

    EXPECT_EQ(WindowEventTranslator::StickValue(6000, 0.2f), 0);
    EXPECT_NEAR(WindowEventTranslator::StickValue(-32768, 0.2f), -1, 1e-6);
    EXPECT_NEAR(WindowEventTranslator::StickValue(19660, 0.2f), 0.5f, 1e-3);
}

// What arrives through SDL's own queue, as PollEvents reads it, drives Input like the real thing.
TEST(WindowEventTranslator, PushedEventsReachInput) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (SDL_Event e : {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f),
                        Finger(SDL_FINGERMOTION, 2, 0.9f, 0.9f), Finger(SDL_FINGERMOTION, 1, 0.5f, 0.25f)})
        SDL_PushEvent(&e);
    WindowEventTranslator t;
    Input input;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (auto out = t.Translate(e, kSurface)) input.Feed(*out);
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(360, 320)) << "the first finger is the pointer";
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(WindowDefaultSize, TakesTheDisplaysShapeAndFits) {
    struct Case {
        glm::ivec2 display, usable, expected;
    };
    const Case cases[] = {
        {{1080, 1920}, {1080, 1880}, {720, 1280}},  // portrait, room to spare
        {{720, 1280}, {720, 1280}, {693, 1232}},    // portrait, less tall than the window plus its title bar
        {{1920, 1080}, {1920, 1040}, {1280, 720}},  // landscape
        {{1280, 720}, {1280, 720}, {1194, 672}},    // landscape: the title bar takes its share
        {{1024, 1024}, {1024, 1024}, {1024, 576}},  // square counts as landscape
        {{600, 1400}, {600, 1400}, {600, 1066}},    // narrow portrait: the width limits
        {{2560, 1440}, {2560, 1440}, {1706, 960}},  // large screens: two thirds of the free height
        {{1440, 2560}, {1440, 2560}, {959, 1704}},  // and a large portrait one
    };
    for (const Case& c : cases) {
        glm::ivec2 size = Window::DefaultSize(c.display, c.usable);
        EXPECT_EQ(size, c.expected) << c.display.x << "x" << c.display.y;
        EXPECT_LE(size.x, c.usable.x);
        EXPECT_EQ(size.x > size.y, c.display.x >= c.display.y);
    }
}
