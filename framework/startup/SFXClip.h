#pragma once

#include "engine/core/Archive.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace Zarvik {

// One sound-effect entry of the root settings. Ranges are [min, max], both ends included;
// kept as plain pairs so the record does not depend on the utilities module.
struct SFXClip {
    std::string name;                 // an SFXName value's name
    std::vector<std::string> clips;   // asset paths, "audio/win.wav"
    float volume = 0;
    bool randomVolume = false;
    Engine::Vec2 volumeRange{0, 0};
    float pitch = 0;
    bool randomPitch = false;
    Engine::Vec2 pitchRange{0, 0};

    static SFXClip GetDefault() {
        SFXClip c;
        c.name = "Default_SFX_Name";
        c.volume = 1;
        c.volumeRange = {1, 1};
        c.pitch = 1;
        c.pitchRange = {1, 1};
        return c;
    }

    void Serialize(Engine::Archive& a) {
        a("name", name)("clips", clips)("volume", volume)("randomVolume", randomVolume)("volumeRange", volumeRange);
        a("pitch", pitch)("randomPitch", randomPitch)("pitchRange", pitchRange);
    }
};

}  // namespace Zarvik
