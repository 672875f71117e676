#pragma once

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class Object;

enum class LoopType : std::uint8_t {
    Restart,  // every loop runs from the start again
    Yoyo,     // every other loop runs backwards
};

// A tween's slot within its TweenSystem.
using TweenHandle = Handle<struct TweenTag>;

// Which tween of which system a Tween names; system 0 means none.
struct TweenKey {
    std::uint32_t system = 0;
    TweenHandle handle;
    friend bool operator==(TweenKey, TweenKey) = default;
};

// A weak, copyable handle to a tween of a TweenSystem. Once the tween is killed or has
// completed, the handle is dead: queries answer false or zero and every call is a no-op.
// Options are meant to be set right after creation, before the tween starts.
class Tween {
public:
    Tween() = default;
    explicit Tween(TweenKey key) : _key(key) {}

    TweenKey Key() const { return _key; }
    // Alive: neither killed nor completed (a paused tween is active).
    bool IsActive() const;
    // Active, not paused (a tween inside a sequence plays while its sequence plays).
    bool IsPlaying() const;
    // One loop without delay; with includeLoops, all loops (-1 for endless ones).
    float Duration(bool includeLoops = false) const;
    int CompletedLoops() const;
    std::string_view GetId() const;

    Tween& SetEase(EaseCurve curve);
    // An unknown name logs a warning and keeps the curve already set.
    Tween& SetEase(std::string_view name);
    Tween& SetEase(const char* name) { return SetEase(std::string_view(name)); }
    Tween& SetDelay(float seconds);
    // count -1 (or any negative) loops forever; 0 counts as 1.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Unscaled tweens run on real time: a time scale of 0 does not hold them.
    Tween& SetUpdate(bool unscaled);
    // The first step waits for the next frame, as a routine started now would; otherwise a
    // tween made before the frame's tween phase already moves in it.
    Tween& SetStartNextFrame();
    Tween& SetId(std::string id);
    // The tween dies, without touching anything or running callbacks, once `target` is destroyed.
    Tween& SetTarget(const Object& target);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // Never runs completion unless `complete` asks to jump to the end first.
    void Kill(bool complete = false);
    // Jumps to the end (an endless tween: to the end of its current loop), runs OnComplete, dies.
    void Complete();
    void Pause();
    void Play();
    // Back to the start values and the delay, playing.
    void Restart();

    friend bool operator==(const Tween&, const Tween&) = default;

protected:
    // Runs `action(system, record)` when the tween is alive; user code it triggers runs safely.
    template <class F> void With(F&& action) const;

    TweenKey _key;
};

}  // namespace Engine
