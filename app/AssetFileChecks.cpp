#include "app/AssetFileChecks.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/AssetDatabase.h"
#include "engine/render/SpriteFile.h"

#include <memory>

namespace Vorn {

void RegisterAssetFileChecks() {
    auto sound = [](const std::filesystem::path& file) -> std::string {
        // Decoded once here on a device of its own; the game's device loads it again when played.
        static std::unique_ptr<Engine::AudioDevice> device = Engine::AudioDevice::CreateSilent();
        auto loaded = Engine::AudioClip::Load(*device, file);
        return loaded.ok() ? "" : loaded.error;
    };
    for (const char* extension : {".wav", ".ogg", ".flac"}) Engine::AssetDatabase::RegisterFileCheck(extension, sound);
    Engine::AssetDatabase::RegisterFileCheck(".png", Engine::SpriteFileProblem);
}

}  // namespace Vorn
