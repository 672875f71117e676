#include "engine/input/Input.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/window/WindowEvent.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Input& Input::Of(World& world) { return world.GetSystem<InputSystem>().State(); }

// Edges come from changes of held, so repeating a state adds none. Both may be set in one frame: a
// press and release between two frames leave held false but pressed and released true.
void Input::Button::Set(bool down) {
    if (down && !held) pressed = true;
    if (!down && held) released = true;
    held = down;
}

void Input::Feed(const WindowEvent& e) {
    switch (e.type) {
        case WindowEventType::KeyDown:
            SetModifiers(e.modifiers);
            if (e.repeat)
                RepeatKey(e.key);
            else
                SetKey(e.key, true);
            break;
        case WindowEventType::KeyUp:
            SetModifiers(e.modifiers);
            SetKey(e.key, false);
            break;
        case WindowEventType::Text: AddText(e.text); break;
        case WindowEventType::MouseDown:
        case WindowEventType::MouseUp:
            // Fingers arrive as touch events too; taking their mouse copies would press twice.
            if (e.mouseButton == 1 && !e.fromTouch)
                SetMouseButton(e.type == WindowEventType::MouseDown, e.position, std::max(e.clicks, 1));
            break;
        case WindowEventType::MouseMotion:
            if (!e.fromTouch) SetMousePosition(e.position);
            break;
        case WindowEventType::TouchDown: TouchDown(e.fingerId, e.position); break;
        case WindowEventType::TouchMotion: TouchMove(e.fingerId, e.position); break;
        case WindowEventType::TouchUp: TouchUp(e.fingerId, e.position); break;
        case WindowEventType::GamepadAxis: SetGamepadStick(e.stick); break;
        case WindowEventType::GamepadButtonDown: SetGamepadButton(e.button, true); break;
        case WindowEventType::GamepadButtonUp: SetGamepadButton(e.button, false); break;
        case WindowEventType::FocusLost: ReleaseAll(); break;
        default: break;
    }
}

void Input::EndFrame() {
    for (auto& k : _keys) k.pressed = k.released = k.repeated = false;
    for (auto& b : _pad) b.pressed = b.released = false;
    _pointer.pressed = _pointer.released = false;
    _text.clear();
}

void Input::ReleaseAll() {
    for (auto& k : _keys) k.Set(false);
    _modifiers = {};
    for (auto& b : _pad) b.Set(false);
    _touches.clear();
    _primaryFinger.reset();
    _mouseOwnsPointer = false;
    if (_pointer.held) ReleasePointer(_pointerPosition);
}

void Input::SetKey(Key key, bool down) {
    if (key != Key::Unknown) _keys[Index(key)].Set(down);
}

void Input::RepeatKey(Key key) {
    if (key != Key::Unknown && _keys[Index(key)].held) _keys[Index(key)].repeated = true;
}

void Input::SetGamepadButton(GamepadButton button, bool down) { _pad[static_cast<int>(button)].Set(down); }

void Input::PressPointer(Vec2 position) {
    _pointerPosition = position;
    _pointer.Set(true);
}

void Input::ReleasePointer(Vec2 position) {
    _pointerPosition = position;
    _pointer.Set(false);
}

void Input::SetMouseButton(bool down, Vec2 position, int clicks) {
    if (down && !_pointer.held) {
        _mouseOwnsPointer = true;
        _pointerClicks = clicks;
        PressPointer(position);
    } else if (!down && _mouseOwnsPointer) {
        _mouseOwnsPointer = false;
        ReleasePointer(position);
    }
}

void Input::SetMousePosition(Vec2 position) {
    // The mouse must not drag the pointer away from a finger that owns it.
    if (!_primaryFinger) _pointerPosition = position;
}

void Input::TouchDown(std::int64_t finger, Vec2 position) {
    _touchSeen = true;
    bool primary = !_pointer.held;
    if (!primary && !multiTouchEnabled) return;
    _touches.push_back({finger, position});
    if (primary) {
        _primaryFinger = finger;
        _pointerClicks = 1;
        PressPointer(position);
    }
}

void Input::TouchMove(std::int64_t finger, Vec2 position) {
    for (auto& t : _touches)
        if (t.finger == finger) t.position = position;
    // An empty optional equals no finger, so this is false without a primary one.
    if (_primaryFinger == finger) _pointerPosition = position;
}

void Input::TouchUp(std::int64_t finger, Vec2 position) {
    std::erase_if(_touches, [finger](const Touch& t) { return t.finger == finger; });
    if (_primaryFinger == finger) {
        _primaryFinger.reset();
        ReleasePointer(position);
    }
}

float Input::KeyAxis(Key negative, Key negativeAlt, Key positive, Key positiveAlt) const {
    float v = 0;
    // Opposite keys cancel to 0, and the two keys for one direction count once.
    if (GetKey(positive) || GetKey(positiveAlt)) v += 1;
    if (GetKey(negative) || GetKey(negativeAlt)) v -= 1;
    return v;
}

float Input::GetAxis(std::string_view name) const {
    float sources[3];
    if (name == "Horizontal") {
        sources[0] = _joystick.x;
        sources[1] = _textFocus ? 0 : KeyAxis(Key::A, Key::Left, Key::D, Key::Right);
        sources[2] = _stick.x;
    } else if (name == "Vertical") {
        sources[0] = _joystick.y;
        sources[1] = _textFocus ? 0 : KeyAxis(Key::S, Key::Down, Key::W, Key::Up);
        sources[2] = _stick.y;
    } else {
        return 0;
    }
    float best = 0;
    // A tie keeps the earlier source. Joystick 0.3, keys -1 and stick 0.5 give -1.
    for (float s : sources)
        if (std::abs(s) > std::abs(best)) best = s;
    return std::clamp(best, -1.0f, 1.0f);
}

}  // namespace Engine
