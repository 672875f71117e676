#pragma once

#include <cstdint>

namespace Zarvik {

// A set flag makes a stream ignore its group's value of that kind.
enum class OverrideAudioSettingsFlag : std::uint8_t {
    None = 0,
    Volume = 1,
    Mute = 2,
    Pause = 4,
    Pitch = 8,
};

constexpr OverrideAudioSettingsFlag operator|(OverrideAudioSettingsFlag a, OverrideAudioSettingsFlag b) {
    return static_cast<OverrideAudioSettingsFlag>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

constexpr bool HasFlag(OverrideAudioSettingsFlag flags, OverrideAudioSettingsFlag flag) {
    return (static_cast<std::uint8_t>(flags) & static_cast<std::uint8_t>(flag)) != 0;
}

}  // namespace Zarvik
