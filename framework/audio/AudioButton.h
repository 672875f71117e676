#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/IPointerClickHandler.h"

#include <memory>

namespace Engine {
class AudioClip;
}

namespace Zarvik {

class AudioStream;

// Plays its clip on a click; a click while the sound still plays restarts it.
class AudioButton : public Engine::Component, public Engine::IPointerClickHandler {
public:
    void SetClip(std::shared_ptr<Engine::AudioClip> clip) { _audioClip = std::move(clip); }
    // The stream of the last click while it plays; null otherwise.
    AudioStream* ButtonStream() const;

    void OnPointerClick(const Engine::PointerEventData& event) override;

    void Serialize(Engine::Archive& a) override;

private:
    std::shared_ptr<Engine::AudioClip> _audioClip;
    Engine::Ref<AudioStream> _buttonStream;
};

}  // namespace Zarvik
