#pragma once

#include "engine/window/Key.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>

namespace Engine {

enum class WindowEventType : std::uint8_t {
    Quit,
    FocusLost,
    FocusGained,
    Resized,
    KeyDown,
    KeyUp,
    Text,
    MouseDown,
    MouseUp,
    MouseMotion,
    TouchDown,
    TouchUp,
    TouchMotion,
    GamepadAxis,
    GamepadButtonDown,
    GamepadButtonUp,
};

// One input or window event. Positions are drawable pixels with the origin at the top-left
// (y grows downwards); the renderer's screen space has y up, so flip with DrawableSize().y.
struct WindowEvent {
    WindowEventType type = WindowEventType::Quit;
    Key key = Key::Unknown;
    bool repeat = false;
    KeyModifiers modifiers;  // KeyDown, KeyUp: held after the change
    int mouseButton = 0;     // 1 left, 2 middle, 3 right
    int clicks = 0;          // MouseDown, MouseUp: 1 a single click, 2 a double click, and so on
    bool fromTouch = false;  // mouse events SDL synthesised from a finger
    std::int64_t fingerId = 0;
    glm::vec2 position{0.0f};
    glm::ivec2 size{0};     // Resized: new drawable size
    glm::vec2 stick{0.0f};  // GamepadAxis: left stick after the dead zone, up is +y
    GamepadButton button = GamepadButton::A;
    std::string text;  // Text: UTF-8
};

}  // namespace Engine
