#pragma once

#include "engine/tween/Tween.h"

namespace Engine {

// A tween (or sequence) that a component keeps in a field. A copy starts with none, so a
// cloned component never controls, or kills, the animation of the one it was cloned from.
template <class T = Tween> class OwnedTween : public T {
public:
    OwnedTween() = default;
    OwnedTween(const OwnedTween&) : T() {}
    OwnedTween& operator=(const OwnedTween&) { return *this; }
    OwnedTween& operator=(const T& tween) {
        T::operator=(tween);
        return *this;
    }
};

}  // namespace Engine
