#pragma once

#include "framework/audio/IAudioSettingsContainer.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
}

namespace Zarvik {

class IAudioStream;

using StreamList = std::vector<IAudioStream*>;

// A named set of streams sharing one settings layer. Look-ups with an absent argument
// find nothing: a null stream, or an absent list.
class IAudioGroup : public IAudioSettingsContainer {
public:
    virtual const std::string& ID() const = 0;
    virtual IAudioStream* GetStream(const std::optional<std::string>& id) const = 0;
    virtual IAudioStream* GetStreamByClip(const Engine::AudioClip* clip) const = 0;
    virtual IAudioStream* GetStreamByClip(const std::optional<std::string>& clipName) const = 0;
    virtual std::optional<StreamList> GetStreams(const std::optional<std::string>& id) const = 0;
    virtual std::optional<StreamList> GetStreamsByClip(const Engine::AudioClip* clip) const = 0;
    virtual std::optional<StreamList> GetStreamsByClip(const std::optional<std::string>& clipName) const = 0;
};

}  // namespace Zarvik
