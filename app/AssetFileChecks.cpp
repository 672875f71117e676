#include "app/AssetFileChecks.h"

#include <stb_image.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/AssetDatabase.h"

namespace Vorn {

void RegisterAssetFileChecks() {
    Engine::AssetDatabase::RegisterFileCheck(".wav", [](const std::filesystem::path& file) -> std::string {
        // Decoded once here on a device of its own; the game's device loads it again when played.
        static std::unique_ptr<Engine::AudioDevice> device = Engine::AudioDevice::CreateSilent();
        auto loaded = Engine::AudioClip::Load(*device, file);
        return loaded.ok() ? "" : loaded.error;
    });
    Engine::AssetDatabase::RegisterFileCheck(".png", [](const std::filesystem::path& file) -> std::string {
        int width = 0, height = 0, channels = 0;
        stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
        if (!pixels) return std::string("not a PNG image: ") + stbi_failure_reason();
        stbi_image_free(pixels);
        return "";
    });
}

}  // namespace Vorn
