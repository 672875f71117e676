#include "game/hud/RegisterHudActions.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiActions.h"
#include "game/hud/ControlsHint.h"
#include "game/hud/LevelNumberLabel.h"
#include "game/hud/LevelProgress.h"
#include "game/hud/NicknameChanger.h"
#include "game/hud/PauseMenu.h"
#include "game/hud/PlayerColourLabel.h"
#include "game/hud/RacePlace.h"
#include "game/hud/StackCounter.h"
#include "game/hud/UnsavedProgressNotice.h"
#include "game/racers/AboveTargetDisplay.h"

namespace Vorn {

using Engine::TypeRegistry;
using Engine::UiActions;

void RegisterHudActions() {
    TypeRegistry::RegisterComponent<NicknameChanger>("NicknameChanger");
    TypeRegistry::RegisterComponent<LevelProgress>("LevelProgress");
    TypeRegistry::RegisterComponent<LevelNumberLabel>("LevelNumberLabel");
    TypeRegistry::RegisterComponent<UnsavedProgressNotice>("UnsavedProgressNotice");
    TypeRegistry::RegisterComponent<PauseMenu>("PauseMenu");
    TypeRegistry::RegisterComponent<AboveTargetDisplay>("AboveTargetDisplay");
    TypeRegistry::RegisterComponent<PlayerColourLabel>("PlayerColourLabel");
    TypeRegistry::RegisterComponent<StackCounter>("StackCounter");
    TypeRegistry::RegisterComponent<RacePlace>("RacePlace");
    TypeRegistry::RegisterComponent<ControlsHint>("ControlsHint");

    UiActions::RegisterMethod("NicknameChanger.UpdateNickname", &NicknameChanger::UpdateNickname);
    UiActions::RegisterMethod("PauseMenu.Pause", &PauseMenu::Pause);
    UiActions::RegisterMethod("PauseMenu.Resume", &PauseMenu::Resume);
    UiActions::RegisterMethod("PauseMenu.Restart", &PauseMenu::Restart);
}

}  // namespace Vorn
