// What the browser page tells the running game, and what it (and its tests) can ask of it:
// functions called by name from JavaScript.
#ifdef __EMSCRIPTEN__

#include "engine/core/GameObject.h"
#include "framework/timing/TimeManager.h"
#include "game/hud/UIManager.h"
#include "game/level/LevelManager.h"
#include "game/race/RaceServices.h"
#include "game/racers/Player.h"

#include <emscripten/emscripten.h>

namespace {

const Vorn::Player* ThePlayer() {
    const Vorn::LevelManager* level = Vorn::LevelManager::Instance();
    return level ? level->Player() : nullptr;
}

}  // namespace

extern "C" {

// A hidden page (another tab, the phone locked) pauses the race as a lost window focus does.
EMSCRIPTEN_KEEPALIVE void vorn_page_hidden(int hidden) { Zarvik::TimeManager::OnApplicationFocus(hidden == 0); }

EMSCRIPTEN_KEEPALIVE float vorn_player_x() { return ThePlayer() ? ThePlayer()->transform().position().x : 0.0f; }
EMSCRIPTEN_KEEPALIVE float vorn_player_z() { return ThePlayer() ? ThePlayer()->transform().position().z : 0.0f; }
EMSCRIPTEN_KEEPALIVE int vorn_has_level() { return Vorn::LevelManager::Instance() != nullptr; }
// The level's page up: 0 start, 1 the race, 2 won, 3 lost; -1 before the level.
EMSCRIPTEN_KEEPALIVE int vorn_page() {
    const Vorn::LevelManager* level = Vorn::LevelManager::Instance();
    const Vorn::UIManager* ui = level ? level->UI() : nullptr;
    return ui ? static_cast<int>(ui->CurrentPage()) : -1;
}
// The start page's word that progress is not being saved is up.
EMSCRIPTEN_KEEPALIVE int vorn_unsaved_notice() {
    const Vorn::LevelManager* level = Vorn::LevelManager::Instance();
    const Vorn::UIManager* ui = level ? level->UI() : nullptr;
    const Engine::Transform* notice = ui ? ui->transform().Find("StartPage/UnsavedNotice") : nullptr;
    return notice && notice->gameObject().activeInHierarchy();
}
EMSCRIPTEN_KEEPALIVE int vorn_saved_money() { return Vorn::RaceServices::SavedMoney(); }
EMSCRIPTEN_KEEPALIVE int vorn_paused() {
    const Zarvik::ITimeManager* time = Zarvik::TimeManager::Instance();
    return time && time->IsPaused();
}
}

#endif
