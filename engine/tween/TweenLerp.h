#pragma once

#include "engine/core/Math.h"

#include <concepts>

namespace Engine {

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> ||
    std::same_as<T, Color> || std::same_as<T, Quat>;

// Written as a·(1 − t) + b·t so that t = 1 lands on b exactly, not one rounding away.
inline float TweenLerp(float a, float b, float t) { return a * (1 - t) + b * t; }
inline Vec2 TweenLerp(Vec2 a, Vec2 b, float t) { return a * (1 - t) + b * t; }
inline Vec3 TweenLerp(Vec3 a, Vec3 b, float t) { return a * (1 - t) + b * t; }
inline Color TweenLerp(const Color& a, const Color& b, float t) {
    return {TweenLerp(a.r, b.r, t), TweenLerp(a.g, b.g, t), TweenLerp(a.b, b.b, t), TweenLerp(a.a, b.a, t)};
}
// The shortest way round; the ends are returned as given.
inline Quat TweenLerp(Quat a, Quat b, float t) {
    if (t == 0) return a;
    if (t == 1) return b;
    return glm::normalize(glm::slerp(a, b, t));
}

}  // namespace Engine
