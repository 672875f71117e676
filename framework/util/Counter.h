#pragma once

#include "engine/core/Event.h"

namespace Zarvik {

// A float value with an optional range, a rounding mode and four arithmetic operations,
// each with its own multiplier. Every write goes through Value: clamp, then round, then
// OnChanged. Not copyable: the range and the operations point back at their counter.
class Counter {
public:
    enum class RoundType { None = 0, ToNearest = 1, DropDecimal = 2 };

    class ClampSettings {
    public:
        float Min() const { return _min; }
        float Max() const { return _max; }
        // Stores the bound, re-applies the counter's value, then raises OnMinChanged / OnMaxChanged.
        void SetMin(float min);
        void SetMax(float max);
        void SetCounter(Counter* counter) { _counter = counter; }

        Engine::Event<float> OnMinChanged;
        Engine::Event<float> OnMaxChanged;

    private:
        void Reapply();

        Counter* _counter = nullptr;
        float _min = 0;
        float _max = 1;
    };

    class Operation {
    public:
        virtual ~Operation() = default;
        float Multiplier() const { return _multiplier; }
        void SetMultiplier(float multiplier);
        // Applies multiplier × value to the counter; OnInvoked carries that operand.
        void Invoke(float value);
        void SetCounter(Counter* counter) { _counter = counter; }

        Engine::Event<float> OnInvoked;
        Engine::Event<float> OnMultiplierChanged;

    protected:
        virtual float InvokeOperation(float counterValue, float value) const = 0;

    private:
        float _multiplier = 1;
        Counter* _counter = nullptr;
    };

    class AddOperation final : public Operation {
        float InvokeOperation(float counterValue, float value) const override { return counterValue + value; }
    };
    class SubstractOperation final : public Operation {
        float InvokeOperation(float counterValue, float value) const override { return counterValue - value; }
    };
    class MultiplyOperation final : public Operation {
        float InvokeOperation(float counterValue, float value) const override { return counterValue * value; }
    };
    class DivideOperation final : public Operation {
        float InvokeOperation(float counterValue, float value) const override { return counterValue / value; }
    };

    Counter() = default;
    Counter(const Counter&) = delete;
    Counter& operator=(const Counter&) = delete;

    float Value() const { return _value; }
    void SetValue(float value);
    RoundType CounterRoundType() const { return _roundType; }
    void SetCounterRoundType(RoundType roundType);
    bool Clamp() const { return _clamp; }
    void SetClamp(bool clamp);
    ClampSettings& ClampRange() { return _clampRange; }
    Operation& Add() { return _addOperation; }
    Operation& Substract() { return _substractOperation; }
    Operation& Multiply() { return _multiplyOperation; }
    Operation& Divide() { return _divideOperation; }

    float Round(float value) const;
    // SetValue, then OnSet with the stored value.
    void Set(float value);
    void Init(float value, RoundType roundType, bool clamp, float min, float max);

    Engine::Event<float> OnSet;
    Engine::Event<float> OnChanged;

private:
    float _value = 0;
    RoundType _roundType = RoundType::None;
    bool _clamp = false;
    ClampSettings _clampRange;
    AddOperation _addOperation;
    SubstractOperation _substractOperation;
    MultiplyOperation _multiplyOperation;
    DivideOperation _divideOperation;
};

}  // namespace Zarvik
