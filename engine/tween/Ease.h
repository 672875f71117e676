#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

// The standard easing curves, known to data files and callers by their names ("OutBack").
enum class EaseCurve : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InOutFlash,
};

// What a tween uses when it is given no curve.
inline constexpr EaseCurve DefaultEase = EaseCurve::OutQuad;

// Eased progress for t in [0, 1]; t is clamped, and both ends are exact (0 → 0, 1 → 1).
// Back curves overshoot in between.
float Ease(EaseCurve curve, float t);

std::optional<EaseCurve> EaseByName(std::string_view name);
std::string_view EaseName(EaseCurve curve);

}  // namespace Engine
