#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>

namespace Engine {
class AudioClip;
}

namespace Zarvik {

class AudioStream;

// Plays its clip on a click; a click while the sound still plays restarts it.
class AudioButton : public Engine::Component {
public:
    void SetClip(std::shared_ptr<Engine::AudioClip> clip) { _audioClip = std::move(clip); }
    // The stream of the last click while it plays; null otherwise.
    AudioStream* ButtonStream() const;

    // Called by the UI when its element is clicked.
    void OnPointerClick();

    void Serialize(Engine::Archive& a) override;

private:
    std::shared_ptr<Engine::AudioClip> _audioClip;
    Engine::Ref<AudioStream> _buttonStream;
};

}  // namespace Zarvik
