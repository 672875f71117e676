#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Component;
struct Time;

// The routines of one world: resumes each when its wait is over, on that world's clock, and
// stops those whose owner went to sleep.
class RoutineScheduler {
public:
    RoutineScheduler(const Engine::Time& clock, const bool& inFrame) : _clock(clock), _inFrame(inFrame) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Add(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component& owner);
    // One walk over the routines: the frame's (`endOfFrame` false) or the end of frame's.
    void Run(bool endOfFrame);
    std::size_t Running() const { return _entries.size(); }

private:
    struct Entry {
        std::uint64_t id;
        Routine::Handle handle;
        Ref<Component> owner;
        std::uint64_t awaitedBy = 0;  // the routine waiting for this one to end
        bool stopped = false;
    };

    Entry* Find(std::uint64_t id);
    bool Alive(std::uint64_t id);
    bool Due(const Routine::promise_type& p, bool endOfFrame);
    // Stops the routine and every routine it waits for, down the chain.
    void MarkStopped(std::uint64_t id);
    // Resumes while the routine waits for one that is already over, then reads the clock
    // for its next wait.
    void Settle(std::uint64_t id, bool resumeFirst);
    void Resume(Routine::Handle h, std::uint64_t id);
    // Resumes the routines that waited for `id`, which has just ended.
    void WakeAwaiting(std::uint64_t id);
    void EraseStopped();

    const Engine::Time& _clock;
    const bool& _inFrame;
    std::vector<Entry> _entries;
    std::uint64_t _nextId = 1;
    std::vector<std::uint64_t> _resuming;
};

}  // namespace Engine
