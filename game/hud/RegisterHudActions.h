#pragma once

namespace Vorn {
// The HUD's data-file names (NicknameChanger, LevelProgress, LevelNumberLabel) and the UI
// actions of its own the Level scene binds ("NicknameChanger.UpdateNickname", "PauseMenu.Pause").
// Call at start-up, before any scene is read.
void RegisterHudActions();
}  // namespace Vorn
