#pragma once

#include "engine/core/Math.h"
#include "engine/window/Key.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class World;
struct WindowEvent;

// What the player does this frame. The app feeds window events before each frame; edges
// (pressed, released, typed text) last until the frame ends. Positions are drawable pixels
// from the top-left corner, y down.
class Input {
public:
    // The input of the world's frame loop (made on first use).
    static Input& Of(World& world);

    void Feed(const WindowEvent& event);
    // Ends the frame: edges and typed text are forgotten, held state stays.
    void EndFrame();

    void SetKey(Key key, bool down);
    // A held key the keyboard repeats: counts as typed again this frame.
    void RepeatKey(Key key);
    void SetModifiers(KeyModifiers modifiers) { _modifiers = modifiers; }
    void AddText(std::string_view utf8) { _text += utf8; }
    // clicks: 2 for the press of a double click, and so on.
    void SetMouseButton(bool down, Vec2 position, int clicks = 1);
    void SetMousePosition(Vec2 position);
    void TouchDown(std::int64_t finger, Vec2 position);
    void TouchMove(std::int64_t finger, Vec2 position);
    void TouchUp(std::int64_t finger, Vec2 position);
    void SetGamepadStick(Vec2 stick) { _stick = stick; }
    void SetGamepadButton(GamepadButton button, bool down);
    // The on-screen joystick; (0, 0) at rest, up is +y.
    void SetJoystick(Vec2 value) { _joystick = value; }
    // While a text field holds the keyboard (to the end of the frame whose keys end its edit),
    // keys type: the axes leave them out, and other readers of keys should too.
    void SetTextFocus(bool focused) { _textFocus = focused; }
    bool TextFocus() const { return _textFocus; }

    bool GetKey(Key key) const { return _keys[Index(key)].held; }
    bool GetKeyDown(Key key) const { return _keys[Index(key)].pressed; }
    bool GetKeyUp(Key key) const { return _keys[Index(key)].released; }
    // Pressed or repeated this frame: what moves a caret or deletes once more.
    bool GetKeyTyped(Key key) const { return _keys[Index(key)].pressed || _keys[Index(key)].repeated; }
    KeyModifiers Modifiers() const { return _modifiers; }
    const std::string& TextTyped() const { return _text; }

    bool GetGamepadButton(GamepadButton b) const { return _pad[static_cast<int>(b)].held; }
    bool GetGamepadButtonDown(GamepadButton b) const { return _pad[static_cast<int>(b)].pressed; }
    Vec2 GamepadStick() const { return _stick; }
    Vec2 Joystick() const { return _joystick; }

    // The primary pointer: the left mouse button, or the first finger down.
    bool PointerPressed() const { return _pointer.pressed; }
    bool PointerHeld() const { return _pointer.held; }
    bool PointerReleased() const { return _pointer.released; }
    Vec2 PointerPosition() const { return _pointerPosition; }
    // How many clicks in quick succession the pointer's last press makes (2: a double click).
    int PointerClicks() const { return _pointerClicks; }

    // Off: only the primary finger is tracked. On: every finger down is.
    bool multiTouchEnabled = true;
    std::size_t TouchCount() const { return _touches.size(); }
    // A finger has touched the screen since this input was made: the player has a touch screen.
    bool TouchSeen() const { return _touchSeen; }
    Vec2 TouchPosition(std::size_t i) const { return _touches[i].position; }

    // "Horizontal" or "Vertical", -1…1: the source of largest magnitude among the on-screen
    // joystick, the keys (WASD, arrows; not while a text field has the focus) and the gamepad's
    // left stick. Other names give 0.
    float GetAxis(std::string_view name) const;

private:
    struct Button {
        bool held = false, pressed = false, released = false, repeated = false;
        void Set(bool down);
    };
    struct Touch {
        std::int64_t finger;
        Vec2 position;
    };
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    float KeyAxis(Key negative, Key negativeAlt, Key positive, Key positiveAlt) const;
    void PressPointer(Vec2 position);
    void ReleasePointer(Vec2 position);
    // Releases of keys, buttons and fingers that happen while another window has the focus never arrive.
    void ReleaseAll();

    std::array<Button, static_cast<std::size_t>(Key::Count)> _keys{};
    KeyModifiers _modifiers;
    std::array<Button, 2> _pad{};
    std::string _text;
    Button _pointer;
    Vec2 _pointerPosition{0, 0};
    int _pointerClicks = 0;
    bool _mouseOwnsPointer = false;
    std::optional<std::int64_t> _primaryFinger;
    std::vector<Touch> _touches;
    Vec2 _stick{0, 0};
    Vec2 _joystick{0, 0};
    bool _textFocus = false;
    bool _touchSeen = false;
};

}  // namespace Engine
