#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/audio/AudioSettingsLayer.h"
#include "framework/audio/IAudioStream.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
}

namespace Zarvik {

class AudioGroup;
class SoundSource;

// One sound being played: drives its SoundSource from its own layer, the master layer and
// its group's layer (unless overridden), and runs its completion list once the sound ends.
class AudioStream : public Engine::Component, public IAudioStream {
public:
    class Builder;
    using Callback = std::function<void()>;

    // Every field is optional; only the ones given are applied.
    struct PlayOptions {
        SoundSource* source = nullptr;  // none: a pooled stream
        std::optional<float> volume{};
        IAudioGroup* group = nullptr;
        std::optional<std::string> id{};
        std::optional<bool> loop{};
        std::optional<bool> mute{};
        std::optional<bool> pause{};
        std::optional<float> pitch{};
        std::optional<OverrideAudioSettingsFlag> overrideGroupFlags{};
        Callback onComplete{};
    };

    static AudioStream* CreateFromSource(SoundSource& source);
    static Builder GetBuilder(SoundSource& source);
    // A pooled stream of the stream service.
    static Builder GetBuilder();
    static IAudioStream* Play(std::shared_ptr<Engine::AudioClip> clip, PlayOptions options);
    static IAudioStream* Play(std::shared_ptr<Engine::AudioClip> clip) { return Play(std::move(clip), PlayOptions{}); }

    AudioStream() = default;
    // A clone keeps the settings values and the (remapped) source, nothing else.
    AudioStream(const AudioStream& other);

    const std::optional<std::string>& ID() const override { return _id; }
    void SetID(std::optional<std::string> id) { _id = std::move(id); }
    bool Loop() const override;
    void SetLoop(bool loop);
    const Engine::AudioClip* Clip() const override;
    void SetClip(std::shared_ptr<Engine::AudioClip> clip);
    // The source's own pitch, below the layers.
    float Pitch() const;
    void SetPitch(float pitch);
    IAudioGroup* Group() const override;
    OverrideAudioSettingsFlag OverrideGroupFlags() const override { return _overrideGroupFlags; }
    void SetOverrideGroupFlags(OverrideAudioSettingsFlag flags);
    AudioSettingsLayer& Settings() override { return _settings; }
    SoundSource* Source() const;
    // The combined pause last applied to the source.
    bool IsPaused() const { return _pause; }

    void Play();
    // Stops the sound, then runs completion.
    void Stop();
    void SetOnComplete(Callback callback) { _onComplete.push_back(std::move(callback)); }
    // Leaves the old group (if any) and joins `group`, which must be an AudioGroup or null.
    void SetGroup(IAudioGroup* group);
    void Reset();

    // Called by a group that is going away while this stream is still listed in it.
    void ForgetGroup(const AudioGroup& group);

    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct LayerListeners {
        Engine::Event<float>::HandlerId volume = 0, pitch = 0;
        Engine::Event<bool>::HandlerId mute = 0, pause = 0;
    };

    void Listen(IAudioSettingsLayer& layer, LayerListeners& ids);
    static void Unlisten(IAudioSettingsLayer& layer, LayerListeners& ids);
    void ListenOwnAndMaster();
    void UnlistenOwnAndMaster();
    IAudioSettingsLayer* MasterLayer() const;
    IAudioSettingsLayer* GroupLayer(OverrideAudioSettingsFlag kind) const;

    void FullRecompute();
    void ApplyVolume();
    void ApplyMute();
    void ApplyPause();
    void ApplyPitch();
    void RunCompletion();

    bool _pause = false;
    std::optional<std::string> _id;
    Engine::Ref<SoundSource> _source;
    AudioSettingsLayer _settings;
    AudioGroup* _group = nullptr;
    OverrideAudioSettingsFlag _overrideGroupFlags = OverrideAudioSettingsFlag::None;
    std::vector<Callback> _onComplete;

    // Listening state; a copy (a pooled clone) starts listening to nothing.
    bool _listening = false;
    LayerListeners _ownIds, _masterIds, _groupIds;
    Engine::Ref<Engine::Component> _master;
};

// Configures one stream for one Play. A builder dropped without Play hands a pooled
// stream back to its pool.
class AudioStream::Builder {
public:
    // A new, unreset stream on `source`.
    explicit Builder(SoundSource& source);
    // `stream` must be an AudioStream; it is reset at once.
    explicit Builder(IAudioStream& stream);
    // Holds no stream: every operation does nothing and Play returns null.
    Builder() = default;
    Builder(Builder&& other) noexcept;
    Builder& operator=(Builder&&) = delete;
    Builder(const Builder&) = delete;
    ~Builder() { Dispose(); }

    AudioStream* Stream() const { return _stream.Get(); }

    Builder& SetGroup(IAudioGroup* group);
    Builder& SetID(std::optional<std::string> id);
    Builder& SetClip(std::shared_ptr<Engine::AudioClip> clip);
    Builder& SetLoop(bool loop);
    Builder& SetVolume(float volume);
    Builder& SetMute(bool mute);
    Builder& SetPause(bool pause);
    Builder& SetPitch(float pitch);
    Builder& SetOnComplete(Callback callback);
    Builder& SetOverrideGroupFlags(OverrideAudioSettingsFlag flags);

    IAudioStream* Play();
    void Dispose();

private:
    Engine::Ref<AudioStream> _stream;
};

}  // namespace Zarvik
