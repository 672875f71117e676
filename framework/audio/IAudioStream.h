/*
 * Read-only facts about a stream plus, through the container base, its settings layer, so a group
 * can search and list its members without knowing the concrete stream type.
 */
#pragma once

#include "framework/audio/IAudioSettingsContainer.h"
#include "framework/audio/OverrideAudioSettingsFlag.h"

#include <optional>
#include <string>

namespace Engine {
class AudioClip;
}

namespace Zarvik {

// Declared only: the group header names streams the same way, so neither includes the other.
class IAudioGroup;

// What a group knows of its member streams.
class IAudioStream : public IAudioSettingsContainer {
public:
    virtual const std::optional<std::string>& ID() const = 0;
    virtual bool Loop() const = 0;
    virtual const Engine::AudioClip* Clip() const = 0;
    virtual IAudioGroup* Group() const = 0;
    virtual OverrideAudioSettingsFlag OverrideGroupFlags() const = 0;
};

}  // namespace Zarvik
