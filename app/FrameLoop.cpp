#include "app/FrameLoop.h"

#include "app/CommandLine.h"
#include "app/Frontend.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/level/LevelManager.h"
#include "game/movement/JoystickAxes.h"

#include <cstdio>

namespace Vorn {

FrameLoop::FrameLoop(Engine::World& world, Engine::Input& input, ReplaySession& replay, const Options& options,
                     std::string startScene)
    : _world(world),
      _input(input),
      _replay(replay),
      _options(options),
      _startScene(std::move(startScene)),
      _shots(options.screenshots) {}

bool FrameLoop::Due() const {
    return !_racesDone && !_replay.Done() && (!_options.frames || _frames < *_options.frames);
}

bool FrameLoop::IsLast() const { return _options.frames && _frames == *_options.frames; }

bool FrameLoop::MayRunUnshown() const {
    return Due() && !(_options.frames && _frames + 1 == *_options.frames) && _world.ActiveScene().name() == _startScene;
}

void FrameLoop::FeedRacer() {
    LevelManager* level = LevelManager::Instance();
    if (level && _level.Get() != level) {
        _level = level;
        // Each level's flag of its own: the closure may outlive this loop's interest in it.
        _raceStarted = std::make_shared<bool>(false);
        level->OnLevelStarted.Add([started = _raceStarted] { *started = true; });
    }
    if (!level || !*_raceStarted) return JoystickAxes::Set(0, 0);
    JoystickAxes::Set(_input.GetAxis("Horizontal"), _input.GetAxis("Vertical"));
}

std::optional<RunFailure> FrameLoop::Step(float seconds, Frontend* shown) {
    _replay.BeginFrame(_frames);
    _world.Step(seconds);
    ++_frames;
    // The pilot or a replay steers by itself; otherwise the axes (joystick, keys, stick) drive the racer.
    if (!_options.autoplay && !_replay.replaying()) FeedRacer();
    if (auto left = _replay.EndFrame(_world)) return left;
    if (shown && !_options.screenshots.empty())
        if (auto failed =
                _shots.Update(_world.Time().unscaledTime, [&](const std::string& p) { return shown->Screenshot(p); }))
            return RunFailure{*failed, ExitCannotWrite};
    _tally.Update();
    if (auto line = _report.Update()) std::printf("%s\n", line->c_str());
    // The result page stays up a moment before the run ends, so it can be seen (and shot).
    if (_options.races && _tally.races() >= *_options.races && _tally.SecondsSinceLastDecision(_world) > 4.0)
        _racesDone = true;
    if (!_racesDone && !_world.LastSceneError().empty()) return RunFailure{_world.LastSceneError(), ExitBadAssets};
    if (shown && (IsLast() || _racesDone) && !_options.screenshot.empty() && !shown->Screenshot(_options.screenshot))
        return RunFailure{"could not write the screenshot " + _options.screenshot, ExitCannotWrite};
    return std::nullopt;
}

}  // namespace Vorn
