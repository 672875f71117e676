#include "framework/audio/SFXPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "framework/audio/AudioOutput.h"
#include "framework/audio/AudioStream.h"
#include "framework/audio/IAudioStream.h"
#include "framework/audio/MusicPlayer.h"
#include "framework/audio/SFXSettings.h"
#include "framework/core/ServiceSettings.h"
#include "framework/util/ServiceInstance.h"

#include <algorithm>

namespace Zarvik {
SFXPlayer* SFXPlayer::Instance() { return ServiceRegistry::Current<SFXPlayer>(); }

void SFXPlayer::OnCreate() {
    // Gameplay in every later scene plays through Instance, so the player outlives the start scene.
    if (!ClaimServiceInstance(
            *this, DuplicateRule::LogAndDestroy(Engine::LogLevel::Warning, "Singleton for SFXPlayer already exists.")))
        return;
    _clips = ServiceSettings<SFXSettings>::Get().sfxClips;
}

void SFXPlayer::Play(SFXName name, float pitchScale) {
    const std::string wanted = ToString(name);
    auto entry = std::find_if(_clips.begin(), _clips.end(), [&](const SFXClip& c) { return c.name == wanted; });
    if (entry == _clips.end()) {
        Engine::Log::Error("invalid {}: {}. Or enum are not generated. Look at Zarvik Settings in editor", "SFXName",
                           wanted);
        return;
    }
    if (entry->clips.empty()) {
        Engine::Log::Error("Sound effect '{}' has no clips", wanted);
        return;
    }
    const std::string& path = entry->clips.size() == 1
                                  ? entry->clips.front()
                                  : entry->clips[Engine::Random::Range(0, static_cast<int>(entry->clips.size()))];
    auto clip = AudioOutput::Of(world()).LoadClip(path);
    if (!clip) return;
    AudioStream::PlayOptions options;
    options.volume =
        entry->randomVolume ? Engine::Random::Range(entry->volumeRange.x, entry->volumeRange.y) : entry->volume;
    options.pitch = pitchScale * (entry->randomPitch ? Engine::Random::Range(entry->pitchRange.x, entry->pitchRange.y)
                                                     : entry->pitch);
    if (entry->duckMusic < 1) {
        DuckMusic(entry->duckMusic);
        Engine::Ref<SFXPlayer> self(this);
        options.onComplete = [self] {
            if (self) self->ReleaseMusic();
        };
    }
    if (!AudioStream::Play(std::move(clip), std::move(options)) && entry->duckMusic < 1) ReleaseMusic();
}

void SFXPlayer::DuckMusic(float share) {
    IAudioStream* music = MusicPlayer::Stream();
    if (_ducking++ == 0) {
        _musicVolume = music ? music->Settings().Volume() : 1;
        _duckShare = share;
    }
    _duckShare = std::min(_duckShare, share);
    if (music) music->Settings().SetVolume(_musicVolume * _duckShare);
}

void SFXPlayer::ReleaseMusic() {
    if (_ducking == 0 || --_ducking > 0) return;
    if (IAudioStream* music = MusicPlayer::Stream()) music->Settings().SetVolume(_musicVolume);
}

}  // namespace Zarvik
