/*
 * Steps a world's tweens. Update walks the running list in creation order, and Advance uses up the
 * delay, starts the tween, moves its loop and position, and renders it through its driver or, for
 * a sequence, its timeline. Children of a sequence are skipped by Update; GotoTimeline places them
 * at the time their parent has reached. A kill expires the handle at once, but the record is reset
 * only when the outermost Scope closes. Code that continues after a callback, getter or setter
 * therefore takes the handle beforehand and checks IsLive afterwards.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {
struct LiveSystem {
    std::uint32_t serial;
    TweenSystem* system;
};

std::vector<LiveSystem>& LiveSystems() {
    static std::vector<LiveSystem> systems;
    return systems;
}

// Counts from 1, since serial 0 in a TweenKey means no system. Keys hold this number rather than a
// pointer, so a Tween that outlives its system finds nothing.
std::uint32_t NextSerial() {
    static std::uint32_t serial = 0;
    return ++serial;
}

// The time a child takes up on a timeline; an endless child counts as one loop. Delay 0.5,
// duration 2 and 3 loops give 6.5, while -1 loops give 2.5.
float ChildSpan(const TweenRecord& child) { return child.delay + child.duration * std::max(child.loops, 1); }
}  // namespace

TweenSystem::TweenSystem(World& world) : _world(world), _serial(NextSerial()) {
    LiveSystems().push_back({_serial, this});
}

TweenSystem::~TweenSystem() {
    std::erase_if(LiveSystems(), [this](const LiveSystem& s) { return s.system == this; });
}

TweenSystem* TweenSystem::Find(std::uint32_t serial) {
    if (serial == 0) return nullptr;
    for (const LiveSystem& s : LiveSystems())
        if (s.serial == serial) return s.system;
    return nullptr;
}

void TweenSystem::Tweens() { Update(_world.Time().deltaTime, _world.Time().unscaledDeltaTime); }

void TweenSystem::Update(float scaledDelta, float unscaledDelta) {
    Scope scope(*this);
    // The count is fixed up front so that tweens made by callbacks wait for the next update.
    // Indexing, unlike iterators, survives the list growing meanwhile.
    const std::size_t count = _running.size();
    for (std::size_t i = 0; i < count; ++i) {
        const TweenRecord* r = _records.Get(_running[i]);
        if (!r || r->nested || !r->playing) continue;
        if (r->heldOnFrame == _world.Time().frameCount) continue;
        Advance(_running[i].index, r->unscaled ? unscaledDelta : scaledDelta);
    }
    // Drops dead handles and tweens that have joined a sequence, keeping the others in creation
    // order.
    std::erase_if(_running, [this](TweenHandle tween) {
        const TweenRecord* r = _records.Get(tween);
        return !r || r->nested;
    });
}

// ---- creation

TweenKey TweenSystem::Create(TweenKind kind, float duration, std::unique_ptr<TweenDriver> driver) {
    const TweenHandle tween = _records.Add();
    TweenRecord& r = _records[tween.index];
    r.playing = true;
    r.kind = kind;
    r.duration = std::max(duration, 0.0f);
    r.driver = std::move(driver);
    _running.push_back(tween);
    return {_serial, tween};
}

Tween TweenSystem::Drive(std::unique_ptr<TweenDriver> driver, float duration) {
    return Tween(Create(TweenKind::Tweener, duration, std::move(driver)));
}

Sequence TweenSystem::CreateSequence() { return Sequence(Create(TweenKind::Sequence, 0, nullptr)); }

// The wait is the tween's duration, not its delay. With no driver nothing is written, and the
// callback runs when Finish raises onComplete.
Tween TweenSystem::DelayedCall(float seconds, std::function<void()> callback, bool unscaled) {
    TweenKey key = Create(TweenKind::Call, seconds, nullptr);
    TweenRecord& r = _records[key.handle.index];
    r.onComplete = std::move(callback);
    r.unscaled = unscaled;
    r.ease = EaseCurve::Linear;
    return Tween(key);
}

int TweenSystem::Kill(std::string_view id, bool complete) {
    Scope scope(*this);
    int killed = 0;
    const std::size_t count = _running.size();
    for (std::size_t i = 0; i < count; ++i) {
        const TweenRecord* r = _records.Get(_running[i]);
        // Children are passed over even when their id matches; they end with their sequence.
        if (!r || r->nested || r->id != id) continue;
        ++killed;
        if (complete)
            CompleteSlot(_running[i].index);
        else
            KillSlot(_running[i].index, true);
    }
    return killed;
}

std::size_t TweenSystem::ActiveCount() const {
    std::size_t count = 0;
    for (TweenHandle tween : _running)
        if (const TweenRecord* r = _records.Get(tween); r && !r->nested) ++count;
    return count;
}

// ---- lookup

TweenRecord* TweenSystem::Resolve(TweenKey key) { return key.system == _serial ? _records.Get(key.handle) : nullptr; }

// A child's own playing flag is ignored: the outermost sequence decides for everything inside it.
bool TweenSystem::Playing(std::uint32_t slot) const {
    const TweenRecord* r = &_records[slot];
    if (r->complete) return false;
    while (r->nested) r = &_records[r->parent];
    return r->playing;
}

bool TweenSystem::TimingEditable(const TweenRecord& record) const {
    if (!record.nested) return true;
    Log::Warning("A tween inside a sequence keeps the timing it had when it was added.");
    return false;
}

bool TweenSystem::ControllableAlone(const TweenRecord& record) const {
    if (!record.nested) return true;
    Log::Warning("A tween inside a sequence is controlled through its sequence.");
    return false;
}

// ---- stepping

void TweenSystem::Advance(std::uint32_t slot, float delta) {
    TweenRecord& r = _records[slot];
    // Tested before the delta, so a tween whose target is gone dies even while time stands still.
    if (r.hasTarget && !Object::Find(r.target)) {
        KillSlot(slot, false);
        return;
    }
    if (!(delta > 0)) return;
    if (r.delayLeft > 0) {
        r.delayLeft -= delta;
        if (r.delayLeft > 0) return;
        // Time beyond the delay goes into the first step: with 0.1 left and a delta of 0.25, the
        // tween moves by 0.15.
        delta = -r.delayLeft;
        r.delayLeft = 0;
    }
    const TweenHandle tween = _records.HandleAt(slot);
    if (!r.started && !Start(slot)) return;

    r.position += delta;
    if (r.duration <= 0) {
        // A zero-length tween ends on its first step, endless or not.
        r.loop = r.Endless() ? 0 : r.loops - 1;
        r.position = 0;
    } else if (r.position >= r.duration) {
        double wraps = std::floor(r.position / r.duration);
        // The cap leaves any excess in position, which is how the end is recognised. With duration
        // 2 and 3 loops, position 5 becomes loop 2 at 1; position 7 becomes loop 2 at 3, which is
        // finished and clamped to 2.
        if (!r.Endless()) wraps = std::min(wraps, static_cast<double>(r.loops - 1 - r.loop));
        // Bounds the cast to int below when a huge delta meets a tiny duration.
        if (r.Endless()) wraps = std::min(wraps, 1e6);
        r.loop += static_cast<int>(wraps);
        r.position -= wraps * r.duration;
        if (r.loop > (1 << 30)) r.loop -= 1 << 30;  // endless: keep the parity, not the count
    }
    const bool finished = !r.Endless() && r.loop >= r.loops - 1 && r.position >= r.duration;
    if (finished) r.position = r.duration;
    RenderSlot(slot);
    if (finished && _records.IsLive(tween)) Finish(slot);
}

// Returns false when the getter or onStart killed the tween, and the caller must then stop. The
// start value is captured before onStart runs.
bool TweenSystem::Start(std::uint32_t slot) {
    const TweenHandle tween = _records.HandleAt(slot);
    _records[slot].started = true;
    if (_records[slot].driver) _records[slot].driver->Capture();
    if (!_records.IsLive(tween)) return false;
    Raise(slot, &TweenRecord::onStart);
    return _records.IsLive(tween);
}

void TweenSystem::RenderSlot(std::uint32_t slot) {
    TweenRecord& r = _records[slot];
    const TweenHandle tween = _records.HandleAt(slot);
    const float local = std::min(static_cast<float>(r.position), r.duration);
    if (r.kind == TweenKind::Sequence) {
        RenderTimeline(slot, r.loop, local);
    } else if (r.driver) {
        float t = r.duration > 0 ? local / r.duration : 1;
        // Mirrored before easing, so the way back retraces the same curve: a quarter into an odd
        // loop shows the value at 0.75. A yoyo with two loops thus ends on its start value.
        if (r.loopType == LoopType::Yoyo && r.loop % 2 == 1) t = 1 - t;
        r.driver->Apply(Ease(r.ease, t));
    }
    if (!_rewinding && _records.IsLive(tween)) Raise(slot, &TweenRecord::onUpdate);
}

void TweenSystem::RenderTimeline(std::uint32_t slot, int loop, float local) {
    const TweenHandle tween = _records.HandleAt(slot);
    auto forwardPass = [this, slot](int pass) { return _records[slot].loopType == LoopType::Restart || pass % 2 == 0; };
    {
        TweenRecord& r = _records[slot];
        // After a long jump only the last two or three whole passes are replayed, and callbacks in
        // the skipped ones do not run. From pass 0 to loop 9 it skips 6; the even step keeps
        // passPosition valid for the direction.
        if (loop - r.passLoop > 2) r.passLoop += (loop - r.passLoop - 2) & ~1;  // same parity
    }
    while (_records[slot].passLoop < loop) {
        TweenRecord& r = _records[slot];
        const float end = forwardPass(r.passLoop) ? r.duration : 0;
        GotoTimeline(slot, r.passPosition, end);
        if (!_records.IsLive(tween)) return;
        ++r.passLoop;
        if (r.loopType == LoopType::Restart) {
            // A restarting pass begins before time 0, so that callbacks placed at 0 are crossed
            // again. A yoyo pass instead goes on from where it turned, which keeps a callback at
            // the turning point from running twice.
            Rewind(slot);
            r.passPosition = -1;
        } else {
            r.passPosition = end;
        }
    }
    TweenRecord& r = _records[slot];
    // On a backward pass the timeline is read from its end: with duration 4, local time 1 is place
    // 3.
    const float target = forwardPass(loop) ? local : r.duration - local;
    GotoTimeline(slot, r.passPosition, target);
    if (_records.IsLive(tween)) r.passPosition = target;
}

// Applies every entry the move from `from` to `to` crosses: forwards in timeline order,
// backwards in reverse order, so the entry nearest `to` writes last.
void TweenSystem::GotoTimeline(std::uint32_t slot, float from, float to) {
    if (to == from) return;
    const TweenHandle tween = _records.HandleAt(slot);
    const bool forward = to > from;
    const std::size_t count = _records[slot].entries.size();
    for (std::size_t k = 0; k < count; ++k) {
        // Entries never change once the sequence has started; a kill only defers their release.
        const SequenceEntry& e = _records[slot].entries[forward ? k : count - 1 - k];
        if (e.isCallback) {
            // The starting point is excluded and the destination included, so adjoining steps run
            // a callback once. One at 2 runs on the move from 1.5 to 2, not on the next from 2 to
            // 2.5.
            bool crossed = forward ? from < e.start && e.start <= to : to <= e.start && e.start < from;
            if (crossed && !_rewinding && e.callback) e.callback();
        } else {
            // A child is rendered even if the move jumps clean over it. For one spanning 1 to 3,
            // going from 0.5 to 4 clamps to its local time 2, the end; going back clamps to 0.
            bool touched = forward ? e.start <= to && e.end > from : e.start < from && e.end > to;
            if (touched) RenderChild(e.slot, std::clamp(to - e.start, 0.0f, e.end - e.start), forward);
        }
        if (!_records.IsLive(tween)) return;
    }
}

void TweenSystem::RenderChild(std::uint32_t slot, float localTime, bool forward) {
    TweenRecord& c = _records[slot];
    // Only this child is skipped; the rest of the sequence plays on.
    if (c.hasTarget && !Object::Find(c.target)) return;
    const TweenHandle tween = _records.HandleAt(slot);
    if (!c.started) {
        // A child starts only on a forward move that gets past its delay, so its getter sees what
        // earlier entries have written.
        if (!forward || localTime < c.delay) return;
        if (!Start(slot)) return;
    }
    const float e = std::max(localTime - c.delay, 0.0f);
    const int loops = std::max(c.loops, 1);
    // The exact end is the last loop at full length, not the start of one more. With duration 1
    // and 2 loops, 1.5 is loop 1 at 0.5, and 2 is loop 1 at 1.
    const bool atEnd = e >= c.duration * static_cast<float>(loops);
    if (c.duration <= 0 || atEnd) {
        c.loop = loops - 1;
        c.position = c.duration;
    } else {
        c.loop = std::min(static_cast<int>(e / c.duration), loops - 1);
        c.position = e - static_cast<float>(c.loop) * c.duration;
    }
    RenderSlot(slot);
    if (!_records.IsLive(tween)) return;
    if (!atEnd) {
        // Moving back off the end lets the child raise onComplete again on a later forward pass.
        // Completion does not kill a child, because its sequence may replay it.
        c.complete = false;
    } else if (forward && !c.complete && !_rewinding) {
        c.complete = true;
        Raise(slot, &TweenRecord::onComplete);
    }
}

// Puts a sequence's children back to their start values, last first, without callbacks.
void TweenSystem::Rewind(std::uint32_t slot) {
    const bool outer = !_rewinding;
    _rewinding = true;
    const std::size_t count = _records[slot].entries.size();
    // Where several children drive the same value, the earliest one writes last and its start
    // value stands.
    for (std::size_t k = count; k-- > 0;) {
        const SequenceEntry& e = _records[slot].entries[k];
        if (e.isCallback || !_records[e.slot].started) continue;
        RenderChild(e.slot, 0, false);
        TweenRecord& c = _records[e.slot];
        c.complete = false;
        if (c.kind == TweenKind::Sequence) {
            Rewind(e.slot);
            c.passLoop = 0;
            c.passPosition = -1;
        }
    }
    // Nested sequences rewind recursively; only the outermost call turns callbacks back on.
    if (outer) _rewinding = false;
}

void TweenSystem::Finish(std::uint32_t slot) {
    const TweenHandle tween = _records.HandleAt(slot);
    // Set before the callback, so that Playing already answers false inside it.
    _records[slot].complete = true;
    Raise(slot, &TweenRecord::onComplete);
    if (_records.IsLive(tween)) KillSlot(slot, true);
}

// ---- control

void TweenSystem::CompleteSlot(std::uint32_t slot) {
    const TweenHandle tween = _records.HandleAt(slot);
    if (!_records[slot].started) {
        // Skips the remaining delay but still captures the start value, which the render below
        // interpolates from.
        _records[slot].delayLeft = 0;
        if (!Start(slot)) return;
    }
    TweenRecord& r = _records[slot];
    // An endless tween stays in its current loop and only its position jumps.
    if (!r.Endless()) r.loop = std::max(r.loops - 1, r.loop);
    r.position = r.duration;
    RenderSlot(slot);
    if (_records.IsLive(tween)) Finish(slot);
}

// Leaves `started` set, so a replay keeps the start values first captured and does not raise
// onStart again.
void TweenSystem::RestartSlot(std::uint32_t slot) {
    const TweenHandle tween = _records.HandleAt(slot);
    TweenRecord& r = _records[slot];
    if (r.started) {
        if (r.kind == TweenKind::Sequence)
            Rewind(slot);
        else if (r.driver)
            r.driver->Apply(0);
    }
    if (!_records.IsLive(tween)) return;
    r.loop = 0;
    r.position = 0;
    r.delayLeft = r.delay;
    r.complete = false;
    r.playing = true;
    r.passLoop = 0;
    r.passPosition = -1;
}

void TweenSystem::KillSlot(std::uint32_t slot, bool runOnKill) {
    TweenRecord& r = _records[slot];
    // Makes a repeated kill harmless, such as one from an onKill callback, and queues each slot
    // for release only once.
    if (!_records.IsLive(slot)) return;
    _records.Expire(slot);
    r.playing = false;
    _pendingFree.push_back(slot);
    // Children die before the sequence's own onKill runs. The entries stay intact meanwhile
    // because their release is deferred.
    for (const SequenceEntry& e : r.entries)
        if (!e.isCallback) KillSlot(e.slot, runOnKill);
    if (runOnKill && r.onKill) {
        auto onKill = std::move(r.onKill);
        onKill();
    }
}

// The callback is moved out while it runs, so it may kill its tween or set a new callback.
void TweenSystem::Raise(std::uint32_t slot, Callback callback) {
    TweenRecord& r = _records[slot];
    if (!(r.*callback)) return;
    const TweenHandle tween = _records.HandleAt(slot);
    auto run = std::move(r.*callback);
    run();
    // Put back for later loops or a restart, unless the callback killed its tween or set a
    // replacement.
    if (_records.IsLive(tween) && !(r.*callback)) r.*callback = std::move(run);
}

void TweenSystem::FlushFrees() {
    for (std::uint32_t slot : _pendingFree) {
        TweenRecord& r = _records[slot];
        auto entries = std::move(r.entries);
        entries.clear();  // keeps its capacity for the slot's next sequence
        // Create fills in only a few fields and relies on the rest having their defaults. The
        // reset also destroys the driver and the callbacks, so it has to come before the slot is
        // reclaimed.
        r = TweenRecord{};
        r.entries = std::move(entries);
        _records.Reclaim(slot);
    }
    _pendingFree.clear();
}

// ---- sequences

TweenRecord* TweenSystem::EditableSequence(TweenKey key) {
    TweenRecord* seq = Resolve(key);
    if (!seq || seq->kind != TweenKind::Sequence) return nullptr;
    // Steps remember their place on the timeline, and a parent has stored this sequence's span, so
    // later edits would upset both.
    if (seq->started || seq->nested) {
        Log::Warning("A sequence cannot change once it has started or joined another sequence.");
        return nullptr;
    }
    return seq;
}

void TweenSystem::Place(TweenKey sequence, float atTime, TweenKey childKey) {
    TweenRecord* seq = EditableSequence(sequence);
    TweenRecord* child = Resolve(childKey);
    if (!seq || !child) return;
    // Climbs from the sequence through its parents, refusing a child that would become its own
    // ancestor.
    for (std::uint32_t s = sequence.handle.index;; s = _records[s].parent) {
        if (s == childKey.handle.index) {
            Log::Warning("A sequence cannot contain itself.");
            return;
        }
        if (!_records[s].nested) break;
    }
    if (child->nested || child->started) {
        Log::Warning("A tween can join a sequence only before it starts and only once.");
        return;
    }
    atTime = std::max(atTime, 0.0f);
    SequenceEntry entry;
    entry.start = atTime;
    entry.end = atTime + ChildSpan(*child);
    entry.slot = childKey.handle.index;
    // Goes after entries with the same start, so ties play forwards in the order they were added.
    auto at = std::upper_bound(seq->entries.begin(), seq->entries.end(), atTime,
                               [](float t, const SequenceEntry& e) { return t < e.start; });
    seq->entries.insert(at, std::move(entry));
    seq->duration = std::max(seq->duration, atTime + ChildSpan(*child));
    seq->lastStart = atTime;
    // From here on Update passes the child over, and its sequence steps it.
    child->nested = true;
    child->parent = sequence.handle.index;
}

void TweenSystem::PlaceCallback(TweenKey sequence, float atTime, std::function<void()> callback) {
    TweenRecord* seq = EditableSequence(sequence);
    if (!seq) return;
    atTime = std::max(atTime, 0.0f);
    SequenceEntry entry;
    entry.start = entry.end = atTime;
    entry.isCallback = true;
    entry.callback = std::move(callback);
    auto at = std::upper_bound(seq->entries.begin(), seq->entries.end(), atTime,
                               [](float t, const SequenceEntry& e) { return t < e.start; });
    seq->entries.insert(at, std::move(entry));
    // A callback beyond the last tween lengthens the sequence: one at 5 makes a sequence of 3 last
    // 5.
    seq->duration = std::max(seq->duration, atTime);
    seq->lastStart = atTime;
}

}  // namespace Engine
