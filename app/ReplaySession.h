#pragma once

#include "app/ReplayFile.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine {
class PrefsStore;
class World;
}  // namespace Engine

namespace Vorn {

struct Options;
class ReplayPlayer;
class ReplayRecorder;
class ScratchDataFolder;

// Why a run cannot go on, and the exit code to end it with.
struct RunFailure {
    std::string message;
    int exitCode;
};

// The recording (--record) or replaying (--replay) side of a run; idle when neither was asked
// for. Main calls it at the points below, in this order.
class ReplaySession {
public:
    ReplaySession();
    ~ReplaySession();

    // Reads the replay and sets the run up as recorded: headless, its seed and frame count, and
    // a data folder that is not the player's save.
    std::optional<RunFailure> Prepare(Options& options);
    // Once the store is configured and before the world starts: the saved start is read for a
    // recording and written for a replay.
    void UseStore(Engine::PrefsStore& prefs, const Options& options);
    // Where the pilot is made, after the start scene loaded.
    std::optional<RunFailure> Start(Engine::World& world, const Options& options);
    void BeginFrame(long frame);
    // After each step, once the racer's axes are set.
    void EndFrame(Engine::World& world);
    // After the last frame: closes the recording and prints the hash of the final state.
    std::optional<RunFailure> Finish();

    bool replaying() const { return _player != nullptr; }

private:
    ReplayStart _start;
    std::unique_ptr<ReplayPlayer> _player;
    std::unique_ptr<ReplayRecorder> _recorder;
    std::unique_ptr<ScratchDataFolder> _scratch;
};

}  // namespace Vorn
