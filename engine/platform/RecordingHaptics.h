#pragma once

#include "engine/platform/HapticsDevice.h"

#include <vector>

namespace Engine {

// Remembers every request and plays nothing: the device for tests and headless runs.
class RecordingHaptics final : public HapticsDevice {
public:
    struct Call {
        int kind = HapticKind::None;
        HapticOptions options;
        bool operator==(const Call&) const = default;
    };

    void Play(int kind, const HapticOptions& options) override { _calls.push_back({kind, options}); }

    const std::vector<Call>& Calls() const { return _calls; }
    void Clear() { _calls.clear(); }

private:
    std::vector<Call> _calls;
};

}  // namespace Engine
