#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/audio/IAudioStreamManager.h"

namespace Zarvik {

class Pool;

// Keeps a persistent pool of ten streams on two-dimensional sources, grown when all are busy.
class AudioStreamManager : public Engine::Component, public IAudioStreamManager {
public:
    static constexpr int InitialStreams = 10;

    static IAudioStreamManager* Instance();

    AudioStream::Builder GetStreamBuilder() override;
    Pool* StreamPool() const;

    void OnCreate() override;

private:
    Engine::Ref<Pool> _audioStreamPool;
};

}  // namespace Zarvik
