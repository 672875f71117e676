#pragma once

#include <cstdint>

namespace Engine {

// The keys the game reads; everything else arrives as Unknown (or as text input).
enum class Key : std::uint8_t {
    Unknown,
    W,
    A,
    S,
    D,
    Up,
    Down,
    Left,
    Right,
    Enter,
    Space,
    Escape,
    Backspace,
    P,
    F11,
    Home,
    End,
    Delete,
    Count,  // not a key: how many there are
};

// The modifier keys held when a key went down or up (either side's key counts).
struct KeyModifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool operator==(const KeyModifiers&) const = default;
};

enum class GamepadButton : std::uint8_t { A, Start };

}  // namespace Engine
