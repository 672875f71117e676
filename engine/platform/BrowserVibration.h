#pragma once

#include "engine/platform/HapticsDevice.h"

namespace Engine {

// Browser haptics: `navigator.vibrate` for as long as the desktop's rumble of that kind lasts,
// where the browser has it (phones; desktops and some browsers do not, and play nothing).
class BrowserVibration final : public HapticsDevice {
public:
    void Play(int kind, const HapticOptions& options) override;
};

}  // namespace Engine
