/*
 * Translates a feedback kind into the device's kind number and plays it, with fixed options, on
 * the device of the world this component's object lives in.
 */
#include "framework/haptics/VibrationTapticClient.h"

#include "engine/core/GameObject.h"
#include "engine/platform/HapticsDevice.h"
#include "framework/haptics/HapticsOutput.h"

#include <array>

namespace Zarvik {

std::vector<TapticPlatform> VibrationTapticClient::AvailablePlatforms() const {
    return {TapticPlatform::Android, TapticPlatform::IOS};
}

int VibrationTapticClient::KindNumber(TapticType type) {
    using namespace Engine::HapticKind;
    // Follows the order of TapticType: ImpactHeavy is 2 and picks HeavyImpact. A kind added there
    // without an entry here plays as None.
    constexpr std::array<int, 8> kinds{LightImpact, MediumImpact, HeavyImpact, Success,
                                       Warning,     Failure,      Selection,   SoftImpact};
    // As unsigned, a negative value becomes large, so one comparison guards both ends.
    auto index = static_cast<unsigned>(type);
    return index < kinds.size() ? kinds[index] : None;
}

void VibrationTapticClient::Call(TapticType type) {
    Engine::HapticOptions options;
    options.fallbackToVibration = true;
    options.gamepadRumble = false;
    options.controllerIndex = -1;
    HapticsOutput::Of(gameObject().world()).Device().Play(KindNumber(type), options);
}

}  // namespace Zarvik
