#pragma once

#include "engine/core/Archive.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace Zarvik {

// One sound-effect entry of the root settings. Ranges are [min, max], both ends included;
// kept as plain pairs so the record does not depend on the utilities module.
struct SFXClip {
    std::string name;                // an SFXName value's name
    std::vector<std::string> clips;  // asset paths, "audio/win.wav"
    float volume = 0;
    bool randomVolume = false;
    Engine::Vec2 volumeRange{0, 0};
    float pitch = 0;
    bool randomPitch = false;
    Engine::Vec2 pitchRange{0, 0};
    float duckMusic = 1;  // the music's volume, as a share of its own, while this effect plays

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
        a("pitch", pitch)("randomPitch", randomPitch)("pitchRange", pitchRange)("duckMusic", duckMusic);
        if (!a.Reading()) return;
        for (std::size_t i = 0; i < clips.size(); ++i) a.RequireFile("clips/" + std::to_string(i), clips[i]);
        a.Require(volume >= 0, "volume", "a volume of 0 or more");
        a.Require(volumeRange.x >= 0 && volumeRange.x <= volumeRange.y, "volumeRange",
                  "[min, max] with 0 <= min <= max");
        a.Require(pitch > 0, "pitch", "a pitch above 0");
        a.Require(pitchRange.x > 0 && pitchRange.x <= pitchRange.y, "pitchRange", "[min, max] with 0 < min <= max");
        a.Require(duckMusic >= 0 && duckMusic <= 1, "duckMusic", "a share from 0 to 1");
    }
};

}  // namespace Zarvik
