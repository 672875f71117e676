#pragma once

#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenLerp.h"

#include <functional>
#include <utility>

namespace Engine {

// Interpolates a value through a getter/setter pair. Without a getter the start is fixed.
template <TweenValue T> class ValueDriver final : public TweenDriver {
public:
    ValueDriver(std::function<T()> getter, std::function<void(T)> setter, T from, T to)
        : _getter(std::move(getter)), _setter(std::move(setter)), _from(from), _to(to) {}

    void Capture() override {
        if (_getter) _from = _getter();
    }
    void Apply(float t) override { _setter(TweenLerp(_from, _to, t)); }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _from, _to;
};

}  // namespace Engine
