#pragma once

#include "app/ReplayFile.h"
#include "engine/core/Object.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Button;
class PrefsStore;
class World;
}  // namespace Engine

namespace Vorn {

// Writes a replay file while a run plays: its start, then each frame's axes and presses.
// A press is a click of a page's default button, the one the pilot presses through the UI.
class ReplayRecorder {
public:
    // Opened once the start scene is loaded, so its pages are watched from the first frame.
    // Null, with the reason in `error`, when the file cannot be written.
    static std::unique_ptr<ReplayRecorder> Open(const std::filesystem::path& path, const ReplayStart& start,
                                                Engine::World& world, std::string& error);
    // The saved values a race starts from (level, money, nickname), as the game reads them.
    static void ReadSavedStart(Engine::PrefsStore& prefs, ReplayStart& start);

    // Call after each world step, with the axes the racer is left with and the frame's hash.
    void EndFrame(Engine::World& world, float horizontal, float vertical, std::uint64_t hash);
    // Closes the file with its frame count and the final hash; false when something could not
    // be written.
    bool Finish(std::uint64_t hash);
    // Closes the file of a run stopped before its end: whole lines only, and a last one that
    // says it is unfinished. False when something could not be written.
    bool MarkUnfinished(std::uint64_t hash);
    std::size_t frames() const { return _frames; }
    const std::filesystem::path& path() const { return _path; }

private:
    ReplayRecorder(const std::filesystem::path& path, std::ofstream out) : _path(path), _out(std::move(out)) {}
    // The pages under the root objects that carry a canvas, hidden ones included: one may
    // open and be pressed within the same frame. Walking the whole course each frame would
    // cost a third of the run.
    void WatchDefaultButtons(Engine::World& world);

    std::filesystem::path _path;
    std::ofstream _out;
    std::vector<Engine::Ref<Engine::Button>> _watched;
    std::size_t _frames = 0;
    ReplayInputs _inputs{ReplayStart{}};
    std::shared_ptr<bool> _pressed = std::make_shared<bool>(false);
};

}  // namespace Vorn
