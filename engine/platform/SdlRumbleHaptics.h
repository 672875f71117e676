#pragma once

#include "engine/platform/HapticsDevice.h"

#include <cstdint>
#include <map>
#include <optional>

struct _SDL_GameController;

namespace Engine {

// Desktop haptics: a short rumble of a connected game controller. With no
// controller every request is quietly dropped. Desktops have no other vibration
// motor, so either option (fallback to vibration, gamepad rumble) allows it.
class SdlRumbleHaptics final : public HapticsDevice {
public:
    struct Rumble {
        uint16_t lowFrequency = 0;   // 0..65535, the heavy motor
        uint16_t highFrequency = 0;  // 0..65535, the light motor
        uint32_t lengthMs = 0;
    };

    // The rumble a kind number maps to; empty for None and unknown numbers.
    static std::optional<Rumble> RumbleFor(int kind);

    SdlRumbleHaptics();  // initialises SDL's game controller subsystem
    ~SdlRumbleHaptics() override;
    SdlRumbleHaptics(const SdlRumbleHaptics&) = delete;
    SdlRumbleHaptics& operator=(const SdlRumbleHaptics&) = delete;

    void Play(int kind, const HapticOptions& options) override;

private:
    _SDL_GameController* ControllerFor(int controllerIndex);

    bool _sdlReady = false;
    std::map<int32_t, _SDL_GameController*> _open;  // by joystick instance id
};

}  // namespace Engine
