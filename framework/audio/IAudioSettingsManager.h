#pragma once

#include "framework/audio/IAudioSettingsContainer.h"

namespace Zarvik {

// The master settings service; its layer applies to every stream.
class IAudioSettingsManager : public IAudioSettingsContainer {};

}  // namespace Zarvik
