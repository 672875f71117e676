/*
 * Declares the service through which streams find their group and callers find streams. It owns
 * the groups for its whole life, so a group pointer it hands out holds as long as the manager
 * does. GetGroup may add a group; the stream lookups only search.
 */
#pragma once

#include "engine/core/Component.h"
#include "framework/audio/AudioGroup.h"
#include "framework/audio/IAudioGroupManager.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Zarvik {

// The group service: keeps the music and default groups, and pauses the default group
// (not music) while the game is paused.
class AudioGroupManager : public Engine::Component, public IAudioGroupManager {
public:
    struct Constants {
        static constexpr const char* MusicGroupID = "Music";
        static constexpr const char* DefaultGroupID = "Default";
    };

    // Null until an instance has claimed the service in OnCreate, so callers check it.
    static IAudioGroupManager* Instance();

    AudioGroupManager() = default;
    // A service is never cloned: its groups hold the streams' memberships.
    AudioGroupManager(const AudioGroupManager&) = delete;

    IAudioGroup* DefaultGroup() const override { return _defaultGroup; }
    IAudioGroup* MusicGroup() const override { return _musicGroup; }
    IAudioGroup* GetGroup(const std::optional<std::string>& id) override;
    IAudioStream* GetStream(const std::optional<std::string>& id) const override;
    IAudioStream* GetStreamByClip(const Engine::AudioClip* clip) const override;
    IAudioStream* GetStreamByClip(const std::optional<std::string>& clipName) const override;
    StreamList GetStreams(const std::optional<std::string>& id) const override;
    StreamList GetStreamsByClip(const Engine::AudioClip* clip) const override;
    StreamList GetStreamsByClip(const std::optional<std::string>& clipName) const override;

    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnGamePaused(bool paused);
    template <class Lookup> IAudioStream* FirstOf(Lookup lookup) const;
    template <class Lookup> StreamList Concat(Lookup lookup) const;

    // Held by unique_ptr so that a group keeps its address when the vector grows; streams and the
    // two pointers below rely on that.
    std::vector<std::unique_ptr<AudioGroup>> _groups;
    // Points into _groups, as does _defaultGroup; both stay null until OnCreate has made the
    // groups.
    IAudioGroup* _musicGroup = nullptr;
    IAudioGroup* _defaultGroup = nullptr;
    Engine::Ref<Engine::Component> _pauseSource;
    // The id the pause event returned, needed to remove the listener; it means something only
    // while _pauseSource is set.
    std::uint32_t _pauseHandler = 0;
};

}  // namespace Zarvik
