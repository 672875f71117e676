/*
 * Finds the settings layer behind the fluent helpers, turning a null container into a logged
 * warning and a null layer.
 */
#include "framework/audio/AudioContainerExtensions.h"

#include "engine/core/Log.h"

namespace Zarvik::Detail {

AudioSettingsLayer* LayerOrWarn(IAudioSettingsContainer* container) {
    if (container) return &container->Settings();
    Engine::Log::Warning("Container not found.");
    return nullptr;
}

}  // namespace Zarvik::Detail
