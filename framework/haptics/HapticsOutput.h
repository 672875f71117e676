#pragma once

#include "engine/core/WorldSystem.h"

#include <memory>

namespace Engine {
class HapticsDevice;
class World;
}  // namespace Engine

namespace Zarvik {

// The world's haptics device. Until one is set, requests go to a device that only records
// them, so headless runs and tests never touch hardware; the record holds the current
// level's requests only (kept for ever, a long headless run grew by every pickup).
class HapticsOutput final : public Engine::WorldSystem {
public:
    explicit HapticsOutput(Engine::World& world);
    ~HapticsOutput() override;

    static HapticsOutput& Of(Engine::World& world);

    Engine::HapticsDevice& Device();
    void SetDevice(std::unique_ptr<Engine::HapticsDevice> device);
    void SceneUnloaded() override;

private:
    std::unique_ptr<Engine::HapticsDevice> _device;
};

}  // namespace Zarvik
