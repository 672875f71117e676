/*
 * Maps linear progress to eased progress through closed-form curves, and converts between curves
 * and their names. Ease settles both ends before it picks a formula, so the formulas only see
 * values strictly between 0 and 1. The name lookups share one table indexed by the enum's value.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {
constexpr float Pi = std::numbers::pi_v<float>;
// Makes InBack dip to about -0.1 and OutBack peak at about 1.1.
constexpr float BackOvershoot = 1.70158f;

// Must keep the order and length of EaseCurve, since both lookups cast between index and enum
// value.
constexpr std::array<std::string_view, 18> Names = {
    "Linear",     "InSine", "OutSine", "InOutSine", "InQuad",   "OutQuad",   "InOutQuad",   "InCubic", "OutCubic",
    "InOutCubic", "InBack", "OutBack", "InOutBack", "InBounce", "OutBounce", "InOutBounce", "Flash",   "InOutFlash",
};

// Four parabolas of equal curvature, each shifted and lifted so that neighbours meet at 1. At t =
// 1/d the first gives n / (d * d) = 1, and the second gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Squared(float v) { return v * v; }
float Cubed(float v) { return v * v * v; }
}  // namespace

float Ease(EaseCurve curve, float t) {
    if (!(t > 0)) return 0;  // also NaN
    if (t >= 1) return 1;
    switch (curve) {
        case EaseCurve::Linear: return t;
        case EaseCurve::InSine: return 1 - std::cos(t * Pi / 2);
        case EaseCurve::OutSine: return std::sin(t * Pi / 2);
        case EaseCurve::InOutSine: return -(std::cos(Pi * t) - 1) / 2;
        case EaseCurve::InQuad: return t * t;
        case EaseCurve::OutQuad: return t * (2 - t);
        case EaseCurve::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - Squared(2 - 2 * t) / 2;
        case EaseCurve::InCubic: return Cubed(t);
        case EaseCurve::OutCubic: return 1 - Cubed(1 - t);
        case EaseCurve::InOutCubic: return t < 0.5f ? 4 * Cubed(t) : 1 - Cubed(2 - 2 * t) / 2;
        case EaseCurve::InBack: return (BackOvershoot + 1) * Cubed(t) - BackOvershoot * t * t;
        case EaseCurve::OutBack: return 1 + (BackOvershoot + 1) * Cubed(t - 1) + BackOvershoot * Squared(t - 1);
        case EaseCurve::InOutBack: {
            // Each half is drawn at half height, so a larger factor is needed to keep the
            // overshoot near 0.1.
            constexpr float c = BackOvershoot * 1.525f;
            return t < 0.5f ? Squared(2 * t) * ((c + 1) * 2 * t - c) / 2
                            : (Squared(2 * t - 2) * ((c + 1) * (2 * t - 2) + c) + 2) / 2;
        }
        case EaseCurve::InBounce: return 1 - OutBounce(1 - t);
        case EaseCurve::OutBounce: return OutBounce(t);
        // Mirrored bounce in the first half, normal in the second: t = 0.25 gives (1 -
        // OutBounce(0.5)) / 2, about 0.117.
        case EaseCurve::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        // Blinks to the end value twice, then settles on it.
        case EaseCurve::Flash: return t + (1 - t) * Squared(std::sin(2 * Pi * t));
        // Blinks to the end, back to the start, then moves on to the end.
        case EaseCurve::InOutFlash: return t + 4 * t * (1 - t) * std::sin(2 * Pi * t);
    }
    // Reached only by a value outside the enumerators, which then runs linearly.
    return t;
}

// The match is exact, including case; an unknown name gives nullopt.
std::optional<EaseCurve> EaseByName(std::string_view name) {
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name) return static_cast<EaseCurve>(i);
    return std::nullopt;
}

// An out-of-range value gives an empty view.
std::string_view EaseName(EaseCurve curve) {
    auto i = static_cast<std::size_t>(curve);
    return i < Names.size() ? Names[i] : std::string_view{};
}

}  // namespace Engine
