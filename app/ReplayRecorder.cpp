#include "app/ReplayRecorder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "framework/data/PrefsKey.h"
#include "game/race/RaceServices.h"

#include <algorithm>

namespace Vorn {

std::unique_ptr<ReplayRecorder> ReplayRecorder::Open(const std::filesystem::path& path, const ReplayStart& start,
                                                     Engine::World& world, std::string& error) {
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        error = path.string() + ": the replay file cannot be written";
        return nullptr;
    }
    ReplayFile::WriteHeader(out, start);
    std::unique_ptr<ReplayRecorder> recorder(new ReplayRecorder(path, std::move(out)));
    recorder->_inputs = ReplayInputs(start);
    recorder->WatchDefaultButtons(world);
    return recorder;
}

void ReplayRecorder::ReadSavedStart(Engine::PrefsStore& prefs, ReplayStart& start) {
    RaceServices::UsePrefs(&prefs);
    start.level = RaceServices::SavedLevel();
    start.money = RaceServices::SavedMoney();
    start.nickname = RaceServices::SavedNickname();
    RaceServices::UsePrefs(nullptr);
    start.wearing = prefs.GetString(Zarvik::PrefsKeyName(Zarvik::PrefsKey::WornCosmetics));
}

// Runs again after every recorded frame, so a button must not get a second handler; _watched holds
// those already hooked. One that is not a default button yet is passed over and looked at again on
// the next walk.
void ReplayRecorder::WatchDefaultButtons(Engine::World& world) {
    std::erase_if(_watched, [](const Engine::Ref<Engine::Button>& b) { return !b; });
    for (Engine::Scene* scene : {&world.PersistentScene(), &world.ActiveScene()})
        for (const auto& root : scene->roots()) {
            if (!root->GetComponent<Engine::Canvas>()) continue;
            for (Engine::Button* button : root->GetComponentsInChildren<Engine::Button>(true)) {
                bool watched = std::find(_watched.begin(), _watched.end(), button) != _watched.end();
                if (!button->isDefault || watched) continue;
                _watched.emplace_back(button);
                // A button can outlive the recorder (a run of several races records each to a
                // recorder of its own): the handler must not reach a recorder that has gone.
                button->onClick.Add([pressed = std::weak_ptr<bool>(_pressed)] {
                    if (auto flag = pressed.lock()) *flag = true;
                });
            }
        }
}

void ReplayRecorder::EndFrame(Engine::World& world, float horizontal, float vertical, std::uint64_t hash) {
    const ReplayFrame frame{horizontal, vertical, *_pressed};
    ReplayFile::WriteFrame(_out, frame);
    _inputs.Add(frame);
    ++_frames;
    if (_frames % ReplayFile::kCheckEvery == 0) ReplayFile::WriteCheck(_out, hash);
    *_pressed = false;
    WatchDefaultButtons(world);
}

bool ReplayRecorder::Finish(std::uint64_t hash) {
    ReplayFile::WriteEnd(_out, _frames, hash, _inputs.Digest());
    _out.close();
    return !_out.fail();
}

bool ReplayRecorder::MarkUnfinished(std::uint64_t hash) {
    ReplayFile::WriteUnfinished(_out, _frames, hash);
    _out.close();
    return !_out.fail();
}

}  // namespace Vorn
