#pragma once

#include "engine/core/WorldSystem.h"

#include <memory>

namespace Engine {
class HapticsDevice;
class World;
}  // namespace Engine

namespace Zarvik {

// The world's haptics device. Until one is set, requests go to a device that only records
// them, so headless runs and tests never touch hardware.
class HapticsOutput final : public Engine::WorldSystem {
public:
    explicit HapticsOutput(Engine::World& world);
    ~HapticsOutput() override;

    static HapticsOutput& Of(Engine::World& world);

    Engine::HapticsDevice& Device();
    void SetDevice(std::unique_ptr<Engine::HapticsDevice> device);

private:
    std::unique_ptr<Engine::HapticsDevice> _device;
};

}  // namespace Zarvik
