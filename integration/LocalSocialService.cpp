/*
 * Completes initialisation a frame late by queueing it in a world system, whose input phase runs
 * what is due.
 */
#include "integration/LocalSocialService.h"

#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"

#include <vector>

namespace Orvel {

namespace {
// Delivers completions at the start of the frame after the one that asked.
class CompletionPump : public Engine::WorldSystem {
public:
    explicit CompletionPump(Engine::World& world) : _world(world) {}

    void Queue(std::function<void()> completion) {
        _queue.push_back({_world.Time().frameCount, std::move(completion)});
    }

    void Input() override {
        // Due entries are moved out before they run, because a completion may call Queue and
        // change the list.
        std::vector<Entry> due;
        std::erase_if(_queue, [&](Entry& e) {
            // An entry queued in frame 10 stays while the count is 10 and runs in frame 11.
            if (e.frame >= _world.Time().frameCount) return false;
            due.push_back(std::move(e));
            return true;
        });
        for (auto& e : due) e.completion();
    }

private:
    struct Entry {
        std::uint64_t frame;
        std::function<void()> completion;
    };
    Engine::World& _world;
    std::vector<Entry> _queue;
};
}  // namespace

void LocalSocialService::Initialize(std::function<void()> onInitialized) {
    Engine::World::Current().GetSystem<CompletionPump>().Queue([this, onInitialized = std::move(onInitialized)] {
        // Set before the callback, which may ask IsInitialized and would otherwise start over. The
        // lambda holds this, so the service has to outlive the queued entry.
        _initialized = true;
        if (onInitialized) onInitialized();
    });
}

}  // namespace Orvel
