/*
 * Holds the haptics device of one world and creates a recording one when Device() finds none set.
 */
#include "framework/haptics/HapticsOutput.h"

#include "engine/core/World.h"
#include "engine/platform/RecordingHaptics.h"

namespace Zarvik {

HapticsOutput::HapticsOutput(Engine::World&) {}
HapticsOutput::~HapticsOutput() = default;

HapticsOutput& HapticsOutput::Of(Engine::World& world) { return world.GetSystem<HapticsOutput>(); }

Engine::HapticsDevice& HapticsOutput::Device() {
    if (!_device) _device = std::make_unique<Engine::RecordingHaptics>();
    return *_device;
}

void HapticsOutput::SceneUnloaded() {
    // The cast gives null for a device of another type and for no device at all, so only a
    // recording is emptied.
    if (auto* recording = dynamic_cast<Engine::RecordingHaptics*>(_device.get())) recording->Clear();
}

// This destroys the previous device, so references obtained from Device() must not be kept across
// it.
void HapticsOutput::SetDevice(std::unique_ptr<Engine::HapticsDevice> device) { _device = std::move(device); }

}  // namespace Zarvik
