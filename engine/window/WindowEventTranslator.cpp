#include "engine/window/WindowEventTranslator.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// On a high-DPI display the drawable has more pixels than the window has units: with an 800x600
// window and a 1600x1200 drawable, (100, 50) becomes (200, 100). An empty window size returns the
// point unscaled, which avoids dividing by zero.
glm::vec2 ToDrawable(float x, float y, const WindowEventTranslator::Surface& s) {
    if (s.windowSize.x <= 0 || s.windowSize.y <= 0) return {x, y};
    return {x * s.drawableSize.x / s.windowSize.x, y * s.drawableSize.y / s.windowSize.y};
}

std::optional<WindowEvent> Of(WindowEventType type) {
    WindowEvent out;
    out.type = type;
    return out;
}

std::optional<WindowEvent> WindowChange(const SDL_WindowEvent& e, const WindowEventTranslator::Surface& s) {
    switch (e.event) {
        case SDL_WINDOWEVENT_CLOSE: return Of(WindowEventType::Quit);
        case SDL_WINDOWEVENT_FOCUS_LOST: return Of(WindowEventType::FocusLost);
        case SDL_WINDOWEVENT_FOCUS_GAINED: return Of(WindowEventType::FocusGained);
        // SDL sends this for size changes made by the program as well as by the user. The size
        // carried in the SDL event is in window units, so the drawable size from the surface is
        // used instead.
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            auto out = Of(WindowEventType::Resized);
            out->size = s.drawableSize;
            return out;
        }
        default: return std::nullopt;
    }
}

std::optional<WindowEvent> KeyChange(const SDL_KeyboardEvent& e) {
    auto out = Of(e.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp);
    out->key = WindowEventTranslator::KeyOf(e.keysym.scancode);
    out->repeat = e.repeat != 0;
    out->modifiers.shift = (e.keysym.mod & KMOD_SHIFT) != 0;
    out->modifiers.control = (e.keysym.mod & KMOD_CTRL) != 0;
    out->modifiers.alt = (e.keysym.mod & KMOD_ALT) != 0;
    return out;
}

std::optional<WindowEvent> MouseButton(const SDL_MouseButtonEvent& e, const WindowEventTranslator::Surface& s) {
    auto out = Of(e.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::MouseDown : WindowEventType::MouseUp);
    out->mouseButton = e.button;
    out->clicks = e.clicks;
    out->fromTouch = e.which == SDL_TOUCH_MOUSEID;
    out->position = ToDrawable(static_cast<float>(e.x), static_cast<float>(e.y), s);
    return out;
}

std::optional<WindowEvent> MouseMotion(const SDL_MouseMotionEvent& e, const WindowEventTranslator::Surface& s) {
    auto out = Of(WindowEventType::MouseMotion);
    out->fromTouch = e.which == SDL_TOUCH_MOUSEID;
    out->position = ToDrawable(static_cast<float>(e.x), static_cast<float>(e.y), s);
    return out;
}

// Finger coordinates are fractions of the window, outside 0 … 1 for a finger that left it.
std::optional<WindowEvent> Finger(const SDL_TouchFingerEvent& e, const WindowEventTranslator::Surface& s) {
    // Touches SDL made up from the mouse: the mouse events themselves already count.
    if (e.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
    auto out = Of(e.type == SDL_FINGERDOWN ? WindowEventType::TouchDown
                  : e.type == SDL_FINGERUP ? WindowEventType::TouchUp
                                           : WindowEventType::TouchMotion);
    out->fingerId = e.fingerId;
    // Being fractions, these scale straight to the drawable without the window size: 0.5 across a
    // 1600 pixel drawable is 800.
    out->position = glm::vec2(e.x, e.y) * glm::vec2(s.drawableSize);
    return out;
}

// Buttons other than these two produce no event at all, unlike keys, which still arrive as
// Unknown.
std::optional<WindowEvent> PadButton(const SDL_ControllerButtonEvent& e) {
    GamepadButton button;
    if (e.button == SDL_CONTROLLER_BUTTON_A)
        button = GamepadButton::A;
    else if (e.button == SDL_CONTROLLER_BUTTON_START)
        button = GamepadButton::Start;
    else
        return std::nullopt;
    auto out =
        Of(e.type == SDL_CONTROLLERBUTTONDOWN ? WindowEventType::GamepadButtonDown : WindowEventType::GamepadButtonUp);
    out->button = button;
    return out;
}

}  // namespace

// The upper limit stays below 1 because StickValue divides by 1 minus the dead zone.
WindowEventTranslator::WindowEventTranslator(float stickDeadZone) : _deadZone(std::clamp(stickDeadZone, 0.0f, 0.95f)) {}

Key WindowEventTranslator::KeyOf(int scancode) {
    switch (scancode) {
        case SDL_SCANCODE_W: return Key::W;
        case SDL_SCANCODE_A: return Key::A;
        case SDL_SCANCODE_S: return Key::S;
        case SDL_SCANCODE_D: return Key::D;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_P: return Key::P;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_F11: return Key::F11;
        case SDL_SCANCODE_HOME: return Key::Home;
        case SDL_SCANCODE_END: return Key::End;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        default: return Key::Unknown;
    }
}

// Raw values run from -32768 to 32767, so the lowest would fall just under -1 and is clamped. The
// range beyond the dead zone is stretched to start at 0, so the value does not jump at its edge:
// with a dead zone of 0.2, an input of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. The sign is put back
// last.
float WindowEventTranslator::StickValue(int raw, float deadZone) {
    float value = std::max(-1.0f, static_cast<float>(raw) / 32767.0f);
    float magnitude = std::abs(value);
    if (magnitude <= deadZone) return 0.0f;
    return std::copysign(std::min(1.0f, (magnitude - deadZone) / (1.0f - deadZone)), value);
}

std::optional<WindowEvent> WindowEventTranslator::Stick(const SDL_Event& e) {
    bool isX = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
    if (!isX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return std::nullopt;
    float value = StickValue(e.caxis.value, _deadZone);
    // A reference into the stored positions: next starts as a copy, so the axis this event does
    // not mention keeps its last value.
    glm::vec2& stick = _sticks[e.caxis.which];
    glm::vec2 next = stick;
    if (isX)
        next.x = value;
    else
        next.y = -value;  // SDL reports down as positive
    // Compared after the dead zone is applied, so jitter around the centre or beyond full
    // deflection sends no events.
    if (next == stick) return std::nullopt;
    stick = next;
    auto out = Of(WindowEventType::GamepadAxis);
    out->stick = stick;
    return out;
}

std::optional<WindowEvent> WindowEventTranslator::Translate(const SDL_Event& e, const Surface& surface) {
    switch (e.type) {
        case SDL_QUIT: return Of(WindowEventType::Quit);
        case SDL_WINDOWEVENT: return WindowChange(e.window, surface);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return KeyChange(e.key);
        case SDL_TEXTINPUT: {
            auto out = Of(WindowEventType::Text);
            // Typed text comes separately from the key events, so one key press can yield both a
            // KeyDown and a Text.
            out->text = e.text.text;
            return out;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return MouseButton(e.button, surface);
        case SDL_MOUSEMOTION: return MouseMotion(e.motion, surface);
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: return Finger(e.tfinger, surface);
        case SDL_CONTROLLERAXISMOTION: return Stick(e);
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: return PadButton(e.cbutton);
        // Controller attach and detach events end here too; Window::PollEvents has handled them
        // before calling.
        default: return std::nullopt;
    }
}

}  // namespace Engine
