#pragma once

#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "app/Frontend.h"
#include "app/InputPointerSource.h"
#include "app/ReplaySession.h"
#include "app/StartUp.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class World;
}

namespace Vorn {

// One run of the game, from the command line to its exit code, in three steps so that either
// a loop of its own (the desktop) or the browser's frames (one Frame a callback) can drive it.
class GameRun {
public:
    GameRun();
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Everything up to the first frame (in a page, the start's steps are left to the first
    // frames, a step each: no threads there). An exit code when the run is already over (a bad
    // flag, --validate-levels, --version, a broken asset, no window).
    std::optional<int> Start(int argc, char** argv, const std::string& sourceTreeAssets);
    // One frame (in a page, until the start is done, a step of it instead); false once the run
    // should end (the frames or races asked for, a signal, the window closed, a failure).
    bool Frame();
    // The summary, the recording closed, the exit code.
    int Finish();

private:
    // The steps from sound to the start scene, the pilot and a replay's start.
    void PlanStart(bool sound);
    // The next step of a start spread over frames, its progress shown.
    bool StartStep();

    Options _options;
    ReplaySession _replay;
    Engine::DataFolder::Result _data;
    std::optional<Engine::DataFolderLock> _dataLock;
    std::unique_ptr<Engine::World> _world;
    std::unique_ptr<InputPointerSource> _pointer;
    std::unique_ptr<FrameLoop> _loop;
    std::unique_ptr<Frontend> _frontend;
    StartUp _startUp;
    bool _levelShown = false;
    std::optional<RunFailure> _failure;
    std::chrono::steady_clock::time_point _started;
};

}  // namespace Vorn
