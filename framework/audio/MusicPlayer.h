#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace Engine {
class AudioClip;
}

namespace Zarvik {

class IAudioStream;

// Starts its clip looping on the music group, on a pooled stream of the persistent stream
// service, so the music runs on through every later scene. A stream already playing under
// the ID "Music" is left alone: loading the scene again does not layer a second copy.
class MusicPlayer : public Engine::Component {
public:
    static constexpr const char* StreamID = "Music";

    void SetClip(std::shared_ptr<Engine::AudioClip> clip) { _audioClip = std::move(clip); }
    // The music playing now, from this player or an earlier one; null when none plays.
    static IAudioStream* Stream();

    // The audio services come up during the scene's creation; by its first frame they are there.
    void OnBeforeFirstFrame() override;
    void Serialize(Engine::Archive& a) override;

private:
    std::shared_ptr<Engine::AudioClip> _audioClip;
    float _volume = 1;
};

}  // namespace Zarvik
