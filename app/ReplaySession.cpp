#include "app/ReplaySession.h"

#include "app/CommandLine.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/ScratchDataFolder.h"
#include "app/StateHash.h"
#include "engine/platform/PrefsStore.h"
#include "game/movement/JoystickAxes.h"

#include <cstdio>
#include <filesystem>

namespace Vorn {

ReplaySession::ReplaySession() = default;
ReplaySession::~ReplaySession() = default;

std::optional<RunFailure> ReplaySession::Prepare(Options& options) {
    if (options.replay.empty()) return std::nullopt;
    auto file = ReplayFile::Read(options.replay);
    if (!file) return RunFailure{file.Error(), ExitBadAssets};
    _player = std::make_unique<ReplayPlayer>(std::move(file.Value()));
    options.headless = true;
    options.seed = _player->start().seed;
    options.frames = _player->frameCount();
    if (options.dataDir.empty()) {
        std::string error;
        _scratch = ScratchDataFolder::Make(error);
        if (!_scratch) return RunFailure{error, 1};
        options.dataDir = _scratch->path().string();
    } else if (std::filesystem::exists(std::filesystem::path(options.dataDir) / Engine::PrefsStore::FileName)) {
        return RunFailure{"--replay with --data-dir " + options.dataDir +
                              ": that folder holds a save, which the replay would overwrite with the recorded start; "
                              "give an empty folder, or no --data-dir for a temporary one",
                          ExitBadCommandLine};
    }
    return std::nullopt;
}

void ReplaySession::UseStore(Engine::PrefsStore& prefs, const Options& options) {
    if (_player) _player->WriteSavedStart(prefs);
    if (options.record.empty()) return;
    _start.seed = options.seed;
    _start.axes = options.autoplay ? AxesSource::Pilot : AxesSource::Input;
    ReplayRecorder::ReadSavedStart(prefs, _start);
}

std::optional<RunFailure> ReplaySession::Start(Engine::World& world, const Options& options) {
    if (_player) _player->Start(world);
    if (options.record.empty()) return std::nullopt;
    std::string error;
    _recorder = ReplayRecorder::Open(options.record, _start, world, error);
    if (!_recorder) return RunFailure{error, 1};
    return std::nullopt;
}

void ReplaySession::BeginFrame(long frame) {
    if (_player) _player->BeginFrame(frame);
}

void ReplaySession::EndFrame(Engine::World& world) {
    if (_player) _player->EndFrame(world);
    if (_recorder) _recorder->EndFrame(world, JoystickAxes::Horizontal(), JoystickAxes::Vertical());
}

std::optional<RunFailure> ReplaySession::Finish() {
    if (!_player && !_recorder) return std::nullopt;
    std::printf("%s\n", StateHash::Line(StateHash::OfRun()).c_str());
    if (_recorder && !_recorder->Finish())
        return RunFailure{_recorder->path().string() + ": the replay file could not be written in full", 1};
    return std::nullopt;
}

}  // namespace Vorn
