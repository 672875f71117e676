#include "app/ReplayPlayer.h"

#include "app/ReplayPilot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/UiSystem.h"
#include "game/level/RaceServices.h"
#include "game/movement/JoystickAxes.h"

namespace Vorn {

void ReplayPlayer::WriteSavedStart(Engine::PrefsStore& prefs) const {
    RaceServices::UsePrefs(&prefs);
    RaceServices::SetSavedLevel(_file.start.level);
    RaceServices::SetSavedMoney(_file.start.money);
    bool defaultNickname = RaceServices::SavedNickname() == _file.start.nickname;
    RaceServices::UsePrefs(nullptr);
    if (!defaultNickname) prefs.SetString("Nickname", _file.start.nickname);
}

void ReplayPlayer::Start(Engine::World& world) {
    if (_file.start.axes != AxesSource::Pilot) return;
    // Made exactly as the pilot is, so it takes the pilot's object slot and hook position.
    Engine::GameObject* standIn = world.CreateObject("ReplayPilot");
    world.MarkPersistent(standIn);
    standIn->AddComponent<ReplayPilot>()->player = this;
}

void ReplayPlayer::PilotFrame(Engine::World& world) {
    if (_file.start.axes == AxesSource::Pilot) Apply(world);
}

void ReplayPlayer::EndFrame(Engine::World& world) {
    if (_file.start.axes == AxesSource::Input) Apply(world);
}

void ReplayPlayer::Apply(Engine::World& world) {
    if (_frame < 0 || _frame >= frameCount()) return;
    const ReplayFrame& frame = _file.frames[static_cast<std::size_t>(_frame)];
    JoystickAxes::Set(frame.horizontal, frame.vertical);
    if (frame.press && !world.GetSystem<Engine::UiSystem>().Submit() && !_warned) {
        _warned = true;
        Engine::Log::Warning("Replay frame {}: no default button was up to press; the run has left the recording",
                             _frame + 1);
    }
}

}  // namespace Vorn
