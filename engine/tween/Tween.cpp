/*
 * Implements the handle side of tweens: a Tween holds only a key, and each method uses With to
 * reach the record behind it. If the record cannot be reached, queries return their defaults and
 * setters do nothing but still return the tween, so call chains keep working. Calls that control
 * playback first ask the system whether this tween may be controlled on its own.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace Engine {

bool Tween::IsActive() const {
    bool active = false;
    With([&](TweenSystem&, TweenRecord&) { active = true; });
    return active;
}

// Asks the system instead of reading the record's playing flag, which is only what Pause and Play
// set.
bool Tween::IsPlaying() const {
    bool playing = false;
    With([&](TweenSystem& s, TweenRecord&) { playing = s.Playing(_key.handle.index); });
    return playing;
}

// Leaves out the delay. A 2 second tween with 3 loops gives 2, or 6 with loops included; an
// endless one gives -1 with loops included.
float Tween::Duration(bool includeLoops) const {
    float duration = 0;
    With([&](TweenSystem&, TweenRecord& r) {
        if (!includeLoops)
            duration = r.duration;
        else
            duration = r.Endless() ? -1.0f : r.duration * static_cast<float>(r.loops);
    });
    return duration;
}

int Tween::CompletedLoops() const {
    int loops = 0;
    With([&](TweenSystem&, TweenRecord& r) { loops = r.loop; });
    return loops;
}

// The view points into the record, so it must not be kept past the tween's end or a later SetId.
// Without a record it is empty.
std::string_view Tween::GetId() const {
    std::string_view id;
    With([&](TweenSystem&, TweenRecord& r) { id = r.id; });
    return id;
}

Tween& Tween::SetEase(EaseCurve curve) {
    With([&](TweenSystem&, TweenRecord& r) { r.ease = curve; });
    return *this;
}

// An unknown name logs a warning and leaves the curve as it was.
Tween& Tween::SetEase(std::string_view name) {
    With([&](TweenSystem&, TweenRecord& r) {
        if (auto curve = EaseByName(name))
            r.ease = *curve;
        else
            Log::Warning("Unknown easing \"{}\"; keeping \"{}\".", name, EaseName(r.ease));
    });
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    With([&](TweenSystem& s, TweenRecord& r) {
        if (r.started || !s.TimingEditable(r)) return;
        // delayLeft is the running countdown and has to be reset along with delay. Negative values
        // become 0.
        r.delay = r.delayLeft = std::max(seconds, 0.0f);
    });
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    With([&](TweenSystem& s, TweenRecord& r) {
        if (!s.TimingEditable(r)) return;
        // Any negative count is stored as -1, and 0 becomes a single run.
        r.loops = count < 0 ? -1 : std::max(count, 1);
        r.loopType = type;
    });
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    With([&](TweenSystem&, TweenRecord& r) { r.unscaled = unscaled; });
    return *this;
}

Tween& Tween::SetStartNextFrame() {
    // Stores the number of the current frame, which marks the frame the tween is held on.
    With([](TweenSystem& system, TweenRecord& r) { r.heldOnFrame = system._world.Time().frameCount; });
    return *this;
}

Tween& Tween::SetId(std::string id) {
    With([&](TweenSystem&, TweenRecord& r) { r.id = std::move(id); });
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    With([&](TweenSystem&, TweenRecord& r) {
        // A handle is stored and not a pointer, so nothing dangles once the target is destroyed;
        // hasTarget records that one was set.
        r.target = target.Handle();
        r.hasTarget = true;
    });
    return *this;
}

// There is one slot for each kind of callback, so a second call replaces the first.
Tween& Tween::OnStart(std::function<void()> callback) {
    With([&](TweenSystem&, TweenRecord& r) { r.onStart = std::move(callback); });
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    With([&](TweenSystem&, TweenRecord& r) { r.onUpdate = std::move(callback); });
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    With([&](TweenSystem&, TweenRecord& r) { r.onComplete = std::move(callback); });
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    With([&](TweenSystem&, TweenRecord& r) { r.onKill = std::move(callback); });
    return *this;
}

// With complete set, this takes the same path as Complete; otherwise the slot is killed where it
// stands.
void Tween::Kill(bool complete) {
    With([&](TweenSystem& s, TweenRecord& r) {
        if (!s.ControllableAlone(r)) return;
        if (complete)
            s.CompleteSlot(_key.handle.index);
        else
            s.KillSlot(_key.handle.index, true);
    });
}

void Tween::Complete() {
    With([&](TweenSystem& s, TweenRecord& r) {
        if (s.ControllableAlone(r)) s.CompleteSlot(_key.handle.index);
    });
}

// Only the flag changes, so progress is kept and Play carries on from there.
void Tween::Pause() {
    With([&](TweenSystem& s, TweenRecord& r) {
        if (s.ControllableAlone(r)) r.playing = false;
    });
}

void Tween::Play() {
    With([&](TweenSystem& s, TweenRecord& r) {
        if (s.ControllableAlone(r)) r.playing = true;
    });
}

void Tween::Restart() {
    With([&](TweenSystem& s, TweenRecord& r) {
        if (s.ControllableAlone(r)) s.RestartSlot(_key.handle.index);
    });
}

}  // namespace Engine
