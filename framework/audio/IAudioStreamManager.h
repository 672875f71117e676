#pragma once

#include "framework/audio/AudioStream.h"

namespace Zarvik {

class IAudioStreamManager {
public:
    virtual ~IAudioStreamManager() = default;
    // A builder over a reset pooled stream that goes back to the pool when it completes.
    virtual AudioStream::Builder GetStreamBuilder() = 0;
};

}  // namespace Zarvik
