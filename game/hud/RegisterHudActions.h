#pragma once

namespace Vorn {
// The HUD's data-file names (NicknameChanger, LevelProgress, LevelNumberLabel) and the UI
// actions the Level scene binds ("LevelManager.StartLevel", "LevelManager.Restart",
// "NicknameChanger.UpdateNickname"). Call at start-up, before any scene is read.
void RegisterHudActions();
}  // namespace Vorn
