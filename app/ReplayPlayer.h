#pragma once

#include "app/ReplayFile.h"

namespace Engine {
class PrefsStore;
class World;
}  // namespace Engine

namespace Vorn {

// Plays a replay file into a headless run: no pilot; the recorded axes and presses go in at
// the place in the frame where the recording took them.
class ReplayPlayer {
public:
    explicit ReplayPlayer(ReplayFile file) : _file(std::move(file)) {}

    const ReplayStart& start() const { return _file.start; }
    long frameCount() const { return static_cast<long>(_file.frames.size()); }
    // Writes the recorded level, money and nickname into the run's (fresh) store.
    void WriteSavedStart(Engine::PrefsStore& prefs) const;
    // Call where the pilot would have been made. For a pilot's recording a stand-in object
    // takes its place, so its frame hook runs in the pilot's turn.
    void Start(Engine::World& world);
    void BeginFrame(long frame) { _frame = frame; }
    // Call after each world step: input axes went in there.
    void EndFrame(Engine::World& world);
    // The stand-in's frame hook.
    void PilotFrame(Engine::World& world);

private:
    void Apply(Engine::World& world);

    ReplayFile _file;
    long _frame = 0;
    bool _warned = false;
};

}  // namespace Vorn
