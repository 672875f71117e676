#pragma once

#include "engine/core/WorldSystem.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace Engine {
class AudioClip;
class AudioDevice;
class World;
}  // namespace Engine

namespace Zarvik {

// The world's sound output: the device every SoundSource plays on, moved on once per frame,
// and the clips loaded from the asset folder, shared by path.
class AudioOutput final : public Engine::WorldSystem {
public:
    explicit AudioOutput(Engine::World& world);
    ~AudioOutput() override;

    static AudioOutput& Of(Engine::World& world);

    // Opens the system's default output (silent when there is none) unless a device was set.
    Engine::AudioDevice& Device();
    // Set before the first source or clip is made; ones made on an earlier device go inert.
    void SetDevice(std::unique_ptr<Engine::AudioDevice> device);

    // "audio/Win.wav" under the asset folder; null, with the error logged, when it cannot be read.
    std::shared_ptr<Engine::AudioClip> LoadClip(const std::string& path);
    // The path a clip was loaded from, empty for clips made otherwise.
    std::string PathOf(const Engine::AudioClip* clip) const;

    void EndOfFrame() override;

private:
    Engine::World& _world;
    std::unique_ptr<Engine::AudioDevice> _device;
    std::map<std::string, std::shared_ptr<Engine::AudioClip>> _clips;
};

}  // namespace Zarvik
