#pragma once

#include "framework/audio/AudioSettingsLayer.h"
#include "framework/audio/IAudioGroup.h"

#include <string>

namespace Zarvik {

class AudioGroup final : public IAudioGroup {
public:
    explicit AudioGroup(std::string id) : _id(std::move(id)) {}
    // Members still listed forget this group, whose layer is about to go.
    ~AudioGroup() override;
    AudioGroup(const AudioGroup&) = delete;
    AudioGroup& operator=(const AudioGroup&) = delete;

    const std::string& ID() const override { return _id; }
    void SetID(std::string id) { _id = std::move(id); }
    AudioSettingsLayer& Settings() override { return _settings; }
    const StreamList& Streams() const { return _streams; }

    // No duplicate check: a stream joins through its own SetGroup, which leaves the old group first.
    void Add(IAudioStream* stream) { _streams.push_back(stream); }
    bool Remove(IAudioStream* stream);

    IAudioStream* GetStream(const std::optional<std::string>& id) const override;
    IAudioStream* GetStreamByClip(const Engine::AudioClip* clip) const override;
    IAudioStream* GetStreamByClip(const std::optional<std::string>& clipName) const override;
    std::optional<StreamList> GetStreams(const std::optional<std::string>& id) const override;
    std::optional<StreamList> GetStreamsByClip(const Engine::AudioClip* clip) const override;
    std::optional<StreamList> GetStreamsByClip(const std::optional<std::string>& clipName) const override;

private:
    std::string _id;
    StreamList _streams;
    AudioSettingsLayer _settings;
};

}  // namespace Zarvik
