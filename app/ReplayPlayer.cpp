#include "app/ReplayPlayer.h"

#include "app/ReplayPilot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/UiSystem.h"
#include "framework/data/PrefsKey.h"
#include "game/movement/JoystickAxes.h"
#include "game/race/RaceServices.h"

#include <fmt/format.h>

namespace Vorn {

void ReplayPlayer::WriteSavedStart(Engine::PrefsStore& prefs) const {
    RaceServices::UsePrefs(&prefs);
    RaceServices::SetSavedLevel(_file.start.level);
    RaceServices::SetSavedMoney(_file.start.money);
    bool defaultNickname = RaceServices::SavedNickname() == _file.start.nickname;
    RaceServices::UsePrefs(nullptr);
    if (!defaultNickname) prefs.SetString("Nickname", _file.start.nickname);
    if (!_file.start.wearing.empty())
        prefs.SetString(Zarvik::PrefsKeyName(Zarvik::PrefsKey::WornCosmetics), _file.start.wearing);
}

void ReplayPlayer::Start(Engine::World& world) {
    if (beginsAtLevelLoad()) ReplayBoundary::Of(world).SetRandomForNextScene(_file.start.random);
    if (_file.start.axes != AxesSource::Pilot) return;
    // Made exactly as the pilot is, so it takes the pilot's object slot and hook position.
    Engine::GameObject* standIn = world.CreateObject("ReplayPilot");
    world.MarkPersistent(standIn);
    standIn->AddComponent<ReplayPilot>()->player = this;
}

void ReplayPlayer::PilotFrame(Engine::World& world) {
    if (_file.start.axes == AxesSource::Pilot) Apply(world);
}

bool ReplayPlayer::Done() const { return _begun && _fed >= frameCount(); }

std::optional<std::string> ReplayPlayer::EndFrame(Engine::World& world, const ReplayBoundary::Frame& frame) {
    if (!_begun) {
        // The frame that loaded the level was the start scene's last; the file's first is next.
        if (frame.switched) {
            _begun = true;
            // If the switch came in run frame 41, _offset is 42, so the next frame has file index
            // 0.
            _offset = _frame + 1;
        }
        return std::nullopt;
    }
    if (_file.start.axes == AxesSource::Input) Apply(world);
    ++_fed;
    return Check(frame.hash);
}

std::optional<std::string> ReplayPlayer::Check(std::uint64_t hash) {
    long done = _fed;
    if (done > frameCount()) return std::nullopt;
    auto differs = [&](std::uint64_t recorded, const std::string& since) {
        return fmt::format("replay frame {}: the state differs from the recording (hash {:016x}, recorded {:016x}){}",
                           done, hash, recorded, since);
    };
    if (done % ReplayFile::kCheckEvery == 0) {
        // After frame 120 the index is 120 / 60 - 1 = 1, the second check. A file without checks
        // fails the size test and is passed over.
        std::size_t index = static_cast<std::size_t>(done / ReplayFile::kCheckEvery) - 1;
        if (index < _file.checks.size() && _file.checks[index] != hash)
            return differs(_file.checks[index],
                           index ? fmt::format("; it still matched at frame {}", done - ReplayFile::kCheckEvery) : "");
    }
    if (done == frameCount() && _file.finalHash) {
        if (*_file.finalHash != hash) return differs(*_file.finalHash, " at the end of the file");
        _matched = true;
    }
    return std::nullopt;
}

std::string ReplayPlayer::Verdict() const {
    if (_matched && !_file.recordedInputs)
        return "matches the recording; not checked: a version 2 file records no digest of its nickname and presses";
    if (_matched) return "matches the recording";
    if (!_file.finalHash) return "not checked: a version 1 file records no hash";
    return "not checked: the run ended before the file did";
}

void ReplayPlayer::Apply(Engine::World& world) {
    long index = FileFrame();
    // The index is -1 before the file begins and too high after its last frame; the axes then stay
    // as they are.
    if (index < 0 || index >= frameCount()) return;
    const ReplayFrame& frame = _file.frames[static_cast<std::size_t>(index)];
    JoystickAxes::Set(frame.horizontal, frame.vertical);
    if (frame.press && !world.GetSystem<Engine::UiSystem>().Submit() && !_warned) {
        _warned = true;
        Engine::Log::Warning("Replay frame {}: no default button was up to press; the run has left the recording",
                             index + 1);
    }
}

}  // namespace Vorn
