#pragma once

#include "app/ReplayBoundary.h"
#include "app/ReplayFile.h"

#include <optional>
#include <string>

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
    // A file of one race of a longer run begins when the level scene loads, after the run's
    // start scene: the run needs up to this many frames more than the file holds.
    static constexpr long kFramesToTheLevel = 600;
    bool beginsAtLevelLoad() const { return !_file.start.random.empty(); }
    // All recorded frames have been fed.
    bool Done() const;
    // Writes the recorded level, money and nickname into the run's (fresh) store.
    void WriteSavedStart(Engine::PrefsStore& prefs) const;
    // Call where the pilot would have been made. For a pilot's recording a stand-in object
    // takes its place, so its frame hook runs in the pilot's turn.
    void Start(Engine::World& world);
    void BeginFrame(long frame) { _frame = frame; }
    // Call after each world step: input axes went in there. Compares the frame's hash with the
    // recording's where it holds one; the message says where the run left the recording.
    std::optional<std::string> EndFrame(Engine::World& world, const ReplayBoundary::Frame& frame);
    // What the replay found, for the line with the final hash.
    std::string Verdict() const;
    // The stand-in's frame hook.
    void PilotFrame(Engine::World& world);

private:
    void Apply(Engine::World& world);
    // The file's frame under way; -1 before the file begins.
    long FileFrame() const { return _begun ? _frame - _offset : -1; }
    std::optional<std::string> Check(std::uint64_t hash);

    ReplayFile _file;
    long _frame = 0;
    bool _begun = !beginsAtLevelLoad();
    long _offset = 0;  // the run's frame that is the file's first
    long _fed = 0;     // file frames stepped
    bool _matched = false;
    bool _warned = false;
};

}  // namespace Vorn
