/*
 * Gives the sound-effect clip list one archive entry, "sfxClips", read and written whole.
 */
#pragma once

#include "engine/core/Archive.h"
#include "framework/audio/SFXClip.h"

#include <vector>

namespace Zarvik {

struct SFXSettings {
    std::vector<SFXClip> sfxClips;

    void Serialize(Engine::Archive& a) { a("sfxClips", sfxClips); }
};

}  // namespace Zarvik
