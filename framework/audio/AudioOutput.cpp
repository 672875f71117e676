/*
 * Holds the world's audio device and a cache of clips by path. The device is opened at the first
 * call that needs it, which LoadClip also triggers, and EndOfFrame then advances it. Clips are
 * loaded on that device, so they are let go before it is replaced or destroyed.
 */
#include "framework/audio/AudioOutput.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Zarvik {

AudioOutput::AudioOutput(Engine::World& world) : _world(world) {}

AudioOutput::~AudioOutput() {
    _clips.clear();
    _device.reset();
}

AudioOutput& AudioOutput::Of(Engine::World& world) { return world.GetSystem<AudioOutput>(); }

Engine::AudioDevice& AudioOutput::Device() {
    if (!_device) _device = Engine::AudioDevice::OpenDefault();
    return *_device;
}

void AudioOutput::SetDevice(std::unique_ptr<Engine::AudioDevice> device) {
    _clips.clear();
    _device = std::move(device);
}

std::shared_ptr<Engine::AudioClip> AudioOutput::LoadClip(const std::string& path) {
    // The cache keys on the exact path string. Only successful loads are stored, so a failed path
    // is tried again at the next call.
    if (auto it = _clips.find(path); it != _clips.end()) return it->second;
    auto loaded = Engine::AudioClip::Load(Device(), _world.Assets().PathOf(path));
    if (!loaded.ok()) {
        Engine::Log::Error(loaded.error);
        return nullptr;
    }
    std::shared_ptr<Engine::AudioClip> clip = std::move(loaded.clip);
    _clips.emplace(path, clip);
    return clip;
}

std::string AudioOutput::PathOf(const Engine::AudioClip* clip) const {
    // Compares addresses, so a clip dropped from the cache by SetDevice no longer has a path.
    for (auto& [path, c] : _clips)
        if (c.get() == clip) return path;
    return {};
}

void AudioOutput::EndOfFrame() {
    // Uses unscaled time, so the game's time scale does not change how fast the device moves on. A
    // device nobody has used yet is not opened here.
    if (_device) _device->Advance(_world.Time().unscaledDeltaTime);
}

}  // namespace Zarvik
