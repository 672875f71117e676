/*
 * Funnels changes of value, rounding mode, range and operations through SetValue, so the current
 * settings apply to each stored result. Init must run before the operations are used, because it
 * gives them and the range their pointer back to the counter. Events fire after the new state is
 * stored, so handlers read current values.
 */
#include "framework/util/Counter.h"

#include "engine/core/Log.h"

#include <cmath>
#include <limits>

namespace Zarvik {

namespace {
// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -3.5 gives -4. std::modf gives the
// fraction the sign of the value, hence the separate negative branch.
double ToNearestEven(double value) {
    double whole;
    double fraction = std::modf(value, &whole);
    if (value >= 0) {
        if (fraction != 0.5) return std::floor(value + 0.5);
        return std::fmod(whole, 2.0) == 0 ? whole : whole + 1;
    }
    if (fraction != -0.5) return std::ceil(value - 0.5);
    return std::fmod(whole, 2.0) == 0 ? whole : whole - 1;
}

// Toward zero as a 32-bit integer would; beyond its range the result saturates, and
// not-a-number becomes 0, where a plain conversion would be undefined.
float DropDecimal(float value) {
    if (std::isnan(value)) return 0;
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    // Compared as double because float cannot hold 2147483647 exactly.
    double v = value;
    if (v <= lowest) return static_cast<float>(lowest);
    if (v >= highest) return static_cast<float>(highest);
    return static_cast<float>(static_cast<std::int32_t>(v));
}
}  // namespace

void Counter::SetValue(float value) {
    if (_clamp) {
        if (value < _clampRange.Min())
            value = _clampRange.Min();
        else if (value > _clampRange.Max())
            value = _clampRange.Max();
    }
    // Rounding follows the clamp, so with a maximum of 2.6 ToNearest stores 3. OnChanged fires
    // even when the value stays the same.
    _value = Round(value);
    OnChanged.Invoke(_value);
}

void Counter::SetCounterRoundType(RoundType roundType) {
    _roundType = roundType;
    SetValue(_value);
}

void Counter::SetClamp(bool clamp) {
    _clamp = clamp;
    SetValue(_value);
}

float Counter::Round(float value) const {
    switch (_roundType) {
        case RoundType::ToNearest: return static_cast<float>(ToNearestEven(value));
        case RoundType::DropDecimal: return DropDecimal(value);
        default: return value;
    }
}

void Counter::Set(float value) {
    SetValue(value);
    OnSet.Invoke(_value);
}

void Counter::Init(float value, RoundType roundType, bool clamp, float min, float max) {
    // The pointers come first so that the bound setters below can re-apply the value.
    _clampRange.SetCounter(this);
    for (Operation* op : {static_cast<Operation*>(&_addOperation), static_cast<Operation*>(&_substractOperation),
                          static_cast<Operation*>(&_multiplyOperation), static_cast<Operation*>(&_divideOperation)})
        op->SetCounter(this);
    SetCounterRoundType(roundType);
    SetClamp(clamp);
    _clampRange.SetMin(min);
    _clampRange.SetMax(max);
    // Set comes last so that the value meets the final mode and range; OnChanged has already fired
    // for each of the four setters before it.
    Set(value);
}

void Counter::ClampSettings::SetMin(float min) {
    _min = min;
    Reapply();
    OnMinChanged.Invoke(_min);
}

void Counter::ClampSettings::SetMax(float max) {
    _max = max;
    Reapply();
    OnMaxChanged.Invoke(_max);
}

void Counter::ClampSettings::Reapply() {
    // Before Init there is no counter, and the bound is only stored.
    if (_counter) _counter->SetValue(_counter->Value());
}

void Counter::Operation::SetMultiplier(float multiplier) {
    _multiplier = multiplier;
    OnMultiplierChanged.Invoke(_multiplier);
}

void Counter::Operation::Invoke(float value) {
    if (!_counter) {
        Engine::Log::Error("Counter operation used before the counter's Init.");
        return;
    }
    // With multiplier 2, Invoke(3) on Add takes an unclamped 10 to 16, and OnInvoked carries 6.
    float operand = _multiplier * value;
    _counter->SetValue(InvokeOperation(_counter->Value(), operand));
    OnInvoked.Invoke(operand);
}

}  // namespace Zarvik
