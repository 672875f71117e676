/*
 * Turns haptic requests into short two-motor rumbles on an SDL game controller. A request must
 * pass the option check, finds its strengths and length in a fixed table, and goes to a controller
 * that is opened on demand. Opened controllers stay in a map until they are found detached or the
 * object is destroyed. Whether the constructor could start the SDL subsystem decides if requests
 * are played and if the destructor shuts it down.
 */
#include "engine/platform/SdlRumbleHaptics.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <array>

namespace Engine {
namespace {

// Light kinds lean on the high-frequency motor, heavy ones on the low one; lengths
// stay under a tenth of a second for impacts so rapid block pickups do not smear.
constexpr std::array<std::optional<SdlRumbleHaptics::Rumble>, 9> Rumbles = {{
    SdlRumbleHaptics::Rumble{0, 14000, 20},       // Selection
    SdlRumbleHaptics::Rumble{12000, 30000, 120},  // Success
    SdlRumbleHaptics::Rumble{26000, 26000, 150},  // Warning
    SdlRumbleHaptics::Rumble{42000, 22000, 250},  // Failure
    SdlRumbleHaptics::Rumble{8000, 22000, 40},    // LightImpact
    SdlRumbleHaptics::Rumble{22000, 36000, 60},   // MediumImpact
    SdlRumbleHaptics::Rumble{50000, 40000, 90},   // HeavyImpact
    std::nullopt,                                 // 7 has no meaning here
    SdlRumbleHaptics::Rumble{14000, 6000, 50},    // SoftImpact
}};

}  // namespace

// The kind is the table index, so the order of Rumbles matters: 4 gives {8000, 22000, 40}, while
// -1, 7 and 9 give nothing.
std::optional<SdlRumbleHaptics::Rumble> SdlRumbleHaptics::RumbleFor(int kind) {
    if (kind < 0 || kind >= static_cast<int>(Rumbles.size())) {
        return std::nullopt;
    }
    return Rumbles[static_cast<size_t>(kind)];
}

SdlRumbleHaptics::SdlRumbleHaptics() {
    _sdlReady = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_sdlReady) {
        Log::Warning("Haptics unavailable: {}", SDL_GetError());
    }
}

SdlRumbleHaptics::~SdlRumbleHaptics() {
    for (auto& [id, controller] : _open) {
        SDL_GameControllerClose(controller);
    }
    // SDL counts subsystem initialisations, so only a successful one may be paired with a quit.
    if (_sdlReady) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

SDL_GameController* SdlRumbleHaptics::ControllerFor(int controllerIndex) {
    for (auto it = _open.begin(); it != _open.end();) {
        if (SDL_GameControllerGetAttached(it->second)) {
            ++it;
        } else {
            // A detached controller's handle still has to be closed; erase returns the next entry,
            // which keeps the loop valid.
            SDL_GameControllerClose(it->second);
            it = _open.erase(it);
        }
    }
    const int count = SDL_NumJoysticks();
    for (int device = 0; device < count; ++device) {
        // A negative index accepts the first usable controller. Other indices count all joysticks,
        // so one naming a plain joystick finds nothing.
        if ((controllerIndex >= 0 && device != controllerIndex) || !SDL_IsGameController(device)) {
            continue;
        }
        // Device indices shift as devices come and go; the instance id stays with one connection,
        // so it is the map key.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
        if (auto found = _open.find(id); found != _open.end()) {
            return found->second;
        }
        // Kept open: closing a controller cuts its rumble short.
        if (SDL_GameController* controller = SDL_GameControllerOpen(device)) {
            _open.emplace(id, controller);
            return controller;
        }
    }
    return nullptr;
}

void SdlRumbleHaptics::Play(int kind, const HapticOptions& options) {
    if (!_sdlReady || !(options.fallbackToVibration || options.gamepadRumble)) {
        return;
    }
    const std::optional<Rumble> rumble = RumbleFor(kind);
    if (!rumble) {
        return;
    }
    // A new rumble replaces the one still running on that controller.
    if (SDL_GameController* controller = ControllerFor(options.controllerIndex)) {
        SDL_GameControllerRumble(controller, rumble->lowFrequency, rumble->highFrequency, rumble->lengthMs);
    }
}

}  // namespace Engine
