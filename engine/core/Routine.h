#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Engine {

enum class RoutineWait { None, NextFrame, EndOfFrame, ScaledTime, UnscaledTime, Condition, Routine };

// A multi-frame routine: a C++20 coroutine that starts at once (its first step runs inside
// the call that creates it) and is resumed by the world once its wait is over.
class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        double seconds = 0;
        std::function<bool()> condition;
        std::uint64_t awaited = 0;  // the routine waited for, by id
        // Filled in by the scheduler from its world's clock once the routine has suspended.
        bool armed = false;
        double until = 0;
        std::uint64_t issuedFrame = 0;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    bool Done() const { return !_handle || _handle.done(); }
    Handle Release() { return std::exchange(_handle, {}); }

private:
    Handle _handle;
};

struct WaitAwaiter {
    RoutineWait wait;
    double seconds = 0;
    std::function<bool()> condition;
    std::uint64_t awaited = 0;

    bool await_ready() const noexcept { return wait == RoutineWait::Condition && condition(); }
    void await_suspend(Routine::Handle h) {
        auto& p = h.promise();
        p.wait = wait;
        p.seconds = seconds;
        p.condition = std::move(condition);
        p.awaited = awaited;
        p.armed = false;
    }
    void await_resume() const noexcept {}
};

// A started routine. Awaiting it resumes the awaiting routine once it has finished or been
// stopped; stopping the awaiting routine stops it too.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
    WaitAwaiter operator co_await() const { return {RoutineWait::Routine, 0, {}, id}; }
};

inline WaitAwaiter NextFrame() { return {RoutineWait::NextFrame, 0, {}}; }
inline WaitAwaiter EndOfFrame() { return {RoutineWait::EndOfFrame, 0, {}}; }
// Scaled seconds stand still while the time scale is 0.
inline WaitAwaiter WaitSeconds(double seconds) { return {RoutineWait::ScaledTime, seconds, {}}; }
inline WaitAwaiter WaitSecondsUnscaled(double seconds) { return {RoutineWait::UnscaledTime, seconds, {}}; }
inline WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {RoutineWait::Condition, 0, std::move(condition)};
}

}  // namespace Engine
