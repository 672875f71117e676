#pragma once

#include "framework/haptics/TapticClient.h"

namespace Zarvik {

// Plays each feedback kind on the world's haptics device as the device's kind number.
class VibrationTapticClient final : public TapticClient {
public:
    std::vector<TapticPlatform> AvailablePlatforms() const override;
    void Call(TapticType type) override;

    // 9 (none) for anything outside the eight kinds.
    static int KindNumber(TapticType type);
};

}  // namespace Zarvik
