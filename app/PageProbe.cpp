// What the browser page (and its tests) can ask the running game, by name from JavaScript.
#ifdef __EMSCRIPTEN__

#include "engine/core/GameObject.h"
#include "framework/timing/TimeManager.h"
#include "game/level/LevelManager.h"
#include "game/level/RaceServices.h"
#include "game/racers/Player.h"

#include <emscripten/emscripten.h>

namespace {

const Vorn::Player* ThePlayer() {
    const Vorn::LevelManager* level = Vorn::LevelManager::Instance();
    return level ? level->Player() : nullptr;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE float vorn_player_x() { return ThePlayer() ? ThePlayer()->transform().position().x : 0.0f; }
EMSCRIPTEN_KEEPALIVE float vorn_player_z() { return ThePlayer() ? ThePlayer()->transform().position().z : 0.0f; }
EMSCRIPTEN_KEEPALIVE int vorn_has_level() { return Vorn::LevelManager::Instance() != nullptr; }
EMSCRIPTEN_KEEPALIVE int vorn_saved_money() { return Vorn::RaceServices::SavedMoney(); }
EMSCRIPTEN_KEEPALIVE int vorn_paused() {
    const Zarvik::ITimeManager* time = Zarvik::TimeManager::Instance();
    return time && time->IsPaused();
}
}

#endif
