/*
 * Owns suspended coroutines and advances them in walks: Run checks each entry's owner and wait,
 * Settle resumes the routine and arms its next wait, and a finished routine wakes the one linked
 * as waiting for it. Stopping only marks an entry; EraseStopped later destroys its coroutine.
 * Entries are found again by id after a resume, because the resumed code may have changed the
 * list.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : _entries) e.handle.destroy();
}

RoutineHandle RoutineScheduler::Add(Component& owner, Routine routine) {
    RoutineHandle handle{_nextId++};
    // A routine that finished in its first step gets an id with no entry, so awaiting that id
    // counts as already over.
    if (routine.Done()) return handle;
    // From OnCreate the component is not enabled yet, but will be in the same call.
    bool waking = owner._enabled && owner._gameObject && owner._gameObject->IsLive();
    if (!owner._enabledLive && !waking) {
        Log::Warning("Routine not started: '{}' is inactive", owner.gameObject().name());
        return {};
    }
    _entries.push_back({handle.id, routine.Release(), Ref<Component>(&owner)});
    // Counts listed entries, stopped ones included; EraseStopped takes the count down again.
    ++owner._routineEntries;
    // The first step has already run, so this only arms its wait, unless it awaits a routine that
    // is already over.
    Settle(handle.id, false);
    if (!_inFrame && _resuming.empty()) EraseStopped();
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    MarkStopped(handle.id);
    if (!_inFrame) EraseStopped();
}

// In a frame, a component with no routine has nothing to stop: a routine whose owner is gone
// is stopped by the next walk before it could resume. Out of a frame a stop also ends every
// routine stopped before, so the walk is needed anyway.
void RoutineScheduler::StopAllOf(const Component& owner) {
    if (owner._routineEntries == 0 && _inFrame) return;
    std::vector<std::uint64_t> ids;
    for (auto& e : _entries)
        if (e.owner.Handle() == owner.Handle() || !e.owner.Get()) ids.push_back(e.id);
    for (std::uint64_t id : ids) MarkStopped(id);
    if (!_inFrame) EraseStopped();
}

void RoutineScheduler::Run(bool endOfFrame) {
    // Routines started during the walk wait for the next one.
    std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = _entries[i];
        if (e.stopped) continue;
        Component* owner = e.owner.Get();
        if (!owner || !owner->_enabledLive) {
            MarkStopped(e.id);
            continue;
        }
        if (Due(e.handle.promise(), endOfFrame)) Settle(e.id, true);
    }
    EraseStopped();
}

RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) {
    for (auto& e : _entries)
        if (e.id == id) return &e;
    return nullptr;
}

bool RoutineScheduler::Alive(std::uint64_t id) {
    Entry* e = Find(id);
    return e && !e->stopped;
}

bool RoutineScheduler::Due(const Routine::promise_type& p, bool endOfFrame) {
    if (p.wait == RoutineWait::EndOfFrame) return endOfFrame;
    if (endOfFrame) return false;
    switch (p.wait) {
        // A wait issued in frame 10 is due from frame 11.
        case RoutineWait::NextFrame: return _clock.frameCount > p.issuedFrame;
        // The small tolerance keeps rounding in the summed frame times from delaying a wait by a
        // frame.
        case RoutineWait::ScaledTime: return _clock.time + 1e-9 >= p.until;
        case RoutineWait::UnscaledTime: return _clock.unscaledTime + 1e-9 >= p.until;
        case RoutineWait::Condition: return p.condition && p.condition();
        case RoutineWait::Routine: return !Alive(p.awaited);
        default: return true;
    }
}

void RoutineScheduler::MarkStopped(std::uint64_t id) {
    Entry* e = Find(id);
    if (!e || e->stopped) return;
    // Marked before recursing, so a ring of waits ends. If A waits for B and B for C, stopping A
    // stops all three, while stopping C lets B resume.
    e->stopped = true;
    std::vector<std::uint64_t> awaited;
    for (auto& other : _entries)
        if (other.awaitedBy == id) awaited.push_back(other.id);
    for (std::uint64_t child : awaited) MarkStopped(child);
}

void RoutineScheduler::Settle(std::uint64_t id, bool resumeFirst) {
    for (;;) {
        Entry* e = Find(id);
        if (!e || e->stopped) return;
        // The handle is copied out because the entry may move when the list grows.
        Routine::Handle h = e->handle;
        if (resumeFirst) {
            // While the routine runs its id is in _resuming, so EraseStopped keeps the entry and
            // the Find below cannot return null.
            Resume(h, id);
            // The list may have grown while the routine ran.
            e = Find(id);
            if (h.done()) {
                e->stopped = true;
                WakeAwaiting(id);
                return;
            }
            // Stopped during its own step: it stays suspended, with no new wait armed, until it is
            // erased.
            if (e->stopped) return;
        }
        auto& p = h.promise();
        // Waiting for a routine that is over costs no frame: loop and resume at once.
        if (p.wait == RoutineWait::Routine && !Alive(p.awaited)) {
            resumeFirst = true;
            continue;
        }
        // Each suspension clears armed, so a deadline is set once per wait: two scaled seconds
        // begun at time 5 end at 7.
        if (!p.armed) {
            p.armed = true;
            p.issuedFrame = _clock.frameCount;
            if (p.wait == RoutineWait::ScaledTime) p.until = _clock.time + p.seconds;
            if (p.wait == RoutineWait::UnscaledTime) p.until = _clock.unscaledTime + p.seconds;
            // Find cannot fail here, as Alive was just checked. There is one link per entry, so a
            // second waiter replaces the first, which Due then picks up in a walk.
            if (p.wait == RoutineWait::Routine) Find(p.awaited)->awaitedBy = id;
        }
        return;
    }
}

void RoutineScheduler::Resume(Routine::Handle h, std::uint64_t id) {
    _resuming.push_back(id);
    h.resume();
    _resuming.pop_back();
}

void RoutineScheduler::WakeAwaiting(std::uint64_t id) {
    Entry* ended = Find(id);
    Entry* waiting = ended ? Find(ended->awaitedBy) : nullptr;
    if (!waiting || waiting->stopped) return;
    const auto& p = waiting->handle.promise();
    // awaitedBy is not cleared when a waiter moves on, so check that it is still waiting for this
    // id.
    if (p.wait != RoutineWait::Routine || p.awaited != id) return;
    Component* owner = waiting->owner.Get();
    if (!owner || !owner->_enabledLive) {
        MarkStopped(waiting->id);
        return;
    }
    Settle(waiting->id, true);
}

void RoutineScheduler::EraseStopped() {
    auto keep = [this](const Entry& e) {
        // A routine still on the resume stack must stay: destroying a coroutine while it runs is
        // undefined behaviour.
        return !e.stopped || std::find(_resuming.begin(), _resuming.end(), e.id) != _resuming.end();
    };
    // The stable partition preserves the order in which the remaining routines are walked.
    auto dead = std::stable_partition(_entries.begin(), _entries.end(), keep);
    for (auto it = dead; it != _entries.end(); ++it) {
        if (Component* owner = it->owner.Get()) --owner->_routineEntries;
        it->handle.destroy();
    }
    _entries.erase(dead, _entries.end());
}

}  // namespace Engine
