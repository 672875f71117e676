#pragma once

namespace Zarvik {

class AudioSettingsLayer;

// Anything that owns a settings layer: the master service, a group, a stream.
class IAudioSettingsContainer {
public:
    virtual ~IAudioSettingsContainer() = default;
    virtual AudioSettingsLayer& Settings() = 0;
};

}  // namespace Zarvik
