#pragma once

#include "engine/core/Component.h"
#include "framework/haptics/TapticType.h"

#include <vector>

namespace Zarvik {

enum class TapticPlatform { Android, IOS };

// A haptic back-end the haptic service forwards requests to.
class TapticClient : public Engine::Component {
public:
    virtual std::vector<TapticPlatform> AvailablePlatforms() const = 0;
    virtual void Call(TapticType type) = 0;
};

}  // namespace Zarvik
