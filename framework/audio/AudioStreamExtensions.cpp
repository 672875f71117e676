/*
 * Chainable calls on the stream interface, each cast down to the concrete AudioStream by one
 * shared helper before it is forwarded. The setters return the pointer they were given even when
 * the cast fails, so a chain on a null stream runs to its end and warns once per call.
 */
#include "framework/audio/AudioStreamExtensions.h"

#include "engine/core/Log.h"

namespace Zarvik {
namespace {

AudioStream* StreamOrWarn(IAudioStream* stream) {
    // The cast gives null both for a null pointer and for another implementation of the interface,
    // so both cases end in the same warning.
    if (auto* s = dynamic_cast<AudioStream*>(stream)) return s;
    Engine::Log::Warning("Stream not found.");
    return nullptr;
}

}  // namespace

IAudioStream* SetID(IAudioStream* stream, std::optional<std::string> id) {
    if (AudioStream* s = StreamOrWarn(stream)) s->SetID(std::move(id));
    return stream;
}

IAudioStream* SetOnComplete(IAudioStream* stream, AudioStream::Callback callback) {
    if (AudioStream* s = StreamOrWarn(stream)) s->SetOnComplete(std::move(callback));
    return stream;
}

IAudioStream* SetOverrideGroupFlags(IAudioStream* stream, OverrideAudioSettingsFlag flags) {
    if (AudioStream* s = StreamOrWarn(stream)) s->SetOverrideGroupFlags(flags);
    return stream;
}

void Stop(IAudioStream* stream) {
    if (AudioStream* s = StreamOrWarn(stream)) s->Stop();
}

}  // namespace Zarvik
