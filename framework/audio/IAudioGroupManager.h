#pragma once

#include "framework/audio/IAudioGroup.h"

#include <optional>
#include <string>

namespace Zarvik {

// Owns the groups and finds streams across all of them, group by group in creation order.
// Service-wide lists are never absent: an absent argument gives an empty list.
class IAudioGroupManager {
public:
    virtual ~IAudioGroupManager() = default;

    virtual IAudioGroup* DefaultGroup() const = 0;
    virtual IAudioGroup* MusicGroup() const = 0;
    // Creates the group the first time its id is asked for; null for an absent id.
    virtual IAudioGroup* GetGroup(const std::optional<std::string>& id) = 0;
    virtual IAudioStream* GetStream(const std::optional<std::string>& id) const = 0;
    virtual IAudioStream* GetStreamByClip(const Engine::AudioClip* clip) const = 0;
    virtual IAudioStream* GetStreamByClip(const std::optional<std::string>& clipName) const = 0;
    virtual StreamList GetStreams(const std::optional<std::string>& id) const = 0;
    virtual StreamList GetStreamsByClip(const Engine::AudioClip* clip) const = 0;
    virtual StreamList GetStreamsByClip(const std::optional<std::string>& clipName) const = 0;
};

}  // namespace Zarvik
