#pragma once

#include "framework/audio/AudioStream.h"

#include <optional>
#include <string>

namespace Zarvik {

// Fluent operations on a stream that may be absent: an absent one gives the warning
// "Stream not found." and is returned as it is.
IAudioStream* SetID(IAudioStream* stream, std::optional<std::string> id);
IAudioStream* SetOnComplete(IAudioStream* stream, AudioStream::Callback callback);
IAudioStream* SetOverrideGroupFlags(IAudioStream* stream, OverrideAudioSettingsFlag flags);
void Stop(IAudioStream* stream);

}  // namespace Zarvik
