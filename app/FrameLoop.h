#pragma once

#include "app/RaceReport.h"
#include "app/RaceTally.h"
#include "app/ReplaySession.h"
#include "app/ScreenshotPlan.h"
#include "engine/core/Object.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Input;
class World;
}  // namespace Engine

namespace Vorn {

class Frontend;
class LevelManager;
struct Options;

// The frames of a run: each steps the world, feeds the racer, and watches for the end (the
// frame count, the races asked for, a broken scene).
class FrameLoop {
public:
    FrameLoop(Engine::World& world, Engine::Input& input, ReplaySession& replay, const Options& options,
              std::string startScene);

    // Whether another frame is due.
    bool Due() const;
    // Whether the next frame may go unshown while the window opens: it is due, is not the
    // last, and the world is still in its start scene (the first frame of the next is shown).
    bool MayRunUnshown() const;
    // The races asked for are over and their result was up long enough: stop without showing more.
    bool RacesDone() const { return _racesDone; }

    // One frame of `seconds`. `shown` is the frontend that will show it, for the screenshots;
    // null for a frame stepped while the window opens.
    std::optional<RunFailure> Step(float seconds, Frontend* shown);

    long frames() const { return _frames; }
    const RaceTally& tally() const { return _tally; }

private:
    bool IsLast() const;
    // The person's axes into the racer: none before the race has started (keys on the start
    // page walk nobody), and no keys while a text field has the keyboard (Input leaves them out).
    void FeedRacer();

    Engine::World& _world;
    Engine::Input& _input;
    ReplaySession& _replay;
    const Options& _options;
    const std::string _startScene;
    RaceTally _tally;
    RaceReport _report;
    ScreenshotPlan _shots;
    long _frames = 0;
    bool _racesDone = false;
    Engine::Ref<LevelManager> _level;
    std::shared_ptr<bool> _raceStarted = std::make_shared<bool>(false);
};

}  // namespace Vorn
