#pragma once

#include <string>

namespace Engine {

// Kind numbers understood by haptics devices; callers translate their own feedback
// types into these. Numbers outside this list, and None, play nothing.
namespace HapticKind {
inline constexpr int Selection = 0;
inline constexpr int Success = 1;
inline constexpr int Warning = 2;
inline constexpr int Failure = 3;
inline constexpr int LightImpact = 4;
inline constexpr int MediumImpact = 5;
inline constexpr int HeavyImpact = 6;
inline constexpr int SoftImpact = 8;
inline constexpr int None = 9;
}  // namespace HapticKind

struct HapticOptions {
    bool fallbackToVibration = true;
    bool gamepadRumble = false;
    std::string host;          // object asking for the feedback; may be empty
    int controllerIndex = -1;  // -1: any connected controller

    bool operator==(const HapticOptions&) const = default;
};

class HapticsDevice {
public:
    virtual ~HapticsDevice() = default;
    virtual void Play(int kind, const HapticOptions& options) = 0;
};

}  // namespace Engine
