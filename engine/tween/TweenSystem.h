#pragma once

#include "engine/core/SlotPool.h"
#include "engine/core/WorldSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/ValueDriver.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class World;

// Runs every tween of a world once per frame, in the frame's tween phase, in the order the
// tweens were made. Tweens made during the update start moving on the next frame.
class TweenSystem final : public WorldSystem {
public:
    explicit TweenSystem(World& world);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    void Tweens() override;
    // Advances scaled tweens by `scaledDelta` and unscaled ones by `unscaledDelta`.
    void Update(float scaledDelta, float unscaledDelta);

    // From the value the getter reads when the tween starts (after its delay) to `endValue`.
    template <TweenValue T, class Getter, class Setter>
    Tween To(Getter getter, Setter setter, T endValue, float duration) {
        return Drive(std::make_unique<ValueDriver<T>>(std::move(getter), std::move(setter), endValue, endValue),
                     duration);
    }
    // From `startValue`, which is written at once, to `endValue`.
    template <TweenValue T, class Setter> Tween FromTo(Setter setter, T startValue, T endValue, float duration) {
        std::function<void(T)> set = std::move(setter);
        set(startValue);
        return Drive(std::make_unique<ValueDriver<T>>(nullptr, std::move(set), startValue, endValue), duration);
    }
    Tween Drive(std::unique_ptr<TweenDriver> driver, float duration);
    Sequence CreateSequence();
    // Runs `callback` once `seconds` have passed; it is the tween's OnComplete.
    Tween DelayedCall(float seconds, std::function<void()> callback, bool unscaled = false);

    // Kills every tween with this id; returns how many.
    int Kill(std::string_view id, bool complete = false);
    // Tweens alive on their own (not counting those inside sequences).
    std::size_t ActiveCount() const;

    static TweenSystem* Find(std::uint32_t serial);

private:
    friend class Tween;
    friend class Sequence;

    // Open while user code may run; slots of tweens killed meanwhile are freed when the
    // outermost scope closes, so a callback never pulls its own tween out from under it.
    class Scope {
    public:
        explicit Scope(TweenSystem& system) : _system(system) { ++_system._depth; }
        ~Scope() {
            if (--_system._depth == 0) _system.FlushFrees();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        TweenSystem& _system;
    };

    using Callback = std::function<void()> TweenRecord::*;

    TweenRecord* Resolve(TweenKey key);
    TweenKey Create(TweenKind kind, float duration, std::unique_ptr<TweenDriver> driver);
    bool Playing(std::uint32_t slot) const;
    // Options that fix the timeline can only change before a tween joins a sequence.
    bool TimingEditable(const TweenRecord& record) const;
    bool ControllableAlone(const TweenRecord& record) const;

    void Advance(std::uint32_t slot, float delta);
    bool Start(std::uint32_t slot);
    void RenderSlot(std::uint32_t slot);
    void RenderTimeline(std::uint32_t slot, int loop, float local);
    void GotoTimeline(std::uint32_t slot, float from, float to);
    void RenderChild(std::uint32_t slot, float localTime, bool forward);
    void Rewind(std::uint32_t slot);
    void Finish(std::uint32_t slot);
    void CompleteSlot(std::uint32_t slot);
    void RestartSlot(std::uint32_t slot);
    void KillSlot(std::uint32_t slot, bool runOnKill);
    void Raise(std::uint32_t slot, Callback callback);
    void FlushFrees();

    void Place(TweenKey sequence, float atTime, TweenKey child);
    void PlaceCallback(TweenKey sequence, float atTime, std::function<void()> callback);
    TweenRecord* EditableSequence(TweenKey sequence);

    World& _world;
    std::uint32_t _serial;
    SlotPool<TweenRecord, TweenTag> _records;
    std::vector<std::uint32_t> _pendingFree;
    std::vector<TweenHandle> _running;  // creation order
    int _depth = 0;
    bool _rewinding = false;
};

template <class F> void Tween::With(F&& action) const {
    TweenSystem* system = TweenSystem::Find(_key.system);
    if (!system) return;
    TweenSystem::Scope scope(*system);
    if (TweenRecord* r = system->Resolve(_key)) action(*system, *r);
}

}  // namespace Engine
