#include "app/AssetFileChecks.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/AssetDatabase.h"
#include "engine/render/SpriteFile.h"

#include <memory>

namespace Vorn {

void RegisterAssetFileChecks() {
    Engine::AssetDatabase::RegisterFileCheck(".wav", [](const std::filesystem::path& file) -> std::string {
        // Decoded once here on a device of its own; the game's device loads it again when played.
        static std::unique_ptr<Engine::AudioDevice> device = Engine::AudioDevice::CreateSilent();
        auto loaded = Engine::AudioClip::Load(*device, file);
        return loaded.ok() ? "" : loaded.error;
    });
    Engine::AssetDatabase::RegisterFileCheck(".png", Engine::SpriteFileProblem);
}

}  // namespace Vorn
