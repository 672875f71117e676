#include "engine/platform/BrowserVibration.h"

#include "engine/platform/SdlRumbleHaptics.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

EM_JS(void, VornVibrate, (int milliseconds), {
    if (typeof navigator == 'object' && navigator.vibrate) navigator.vibrate(milliseconds);
});
#endif

namespace Engine {

void BrowserVibration::Play(int kind, const HapticOptions& options) {
    if (!options.fallbackToVibration) return;
    const auto rumble = SdlRumbleHaptics::RumbleFor(kind);
    if (!rumble) return;
#ifdef __EMSCRIPTEN__
    VornVibrate(static_cast<int>(rumble->lengthMs));
#endif
}

}  // namespace Engine
