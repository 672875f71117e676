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
};

enum class GamepadButton : std::uint8_t { A, Start };

}  // namespace Engine
