/*
 * Turns a click into one playing sound and remembers its stream for as long as it plays.
 * OnPointerClick stops the previous stream, starts a new one and attaches a completion callback
 * that empties _buttonStream, which ButtonStream reads.
 */
#include "framework/audio/AudioButton.h"

#include "engine/core/Archive.h"
#include "framework/audio/AudioClipField.h"
#include "framework/audio/AudioStream.h"
#include "framework/audio/AudioStreamExtensions.h"

namespace Zarvik {

AudioStream* AudioButton::ButtonStream() const { return _buttonStream.Get(); }

void AudioButton::OnPointerClick(const Engine::PointerEventData&) {
    // Must come before the new stream is stored: the old sound's completion callback clears
    // _buttonStream whichever stream it holds.
    if (AudioStream* playing = _buttonStream.Get()) Stop(playing);
    IAudioStream* stream = AudioStream::Play(_audioClip);
    // The callback may run after the button is gone, so it holds a Ref and checks it.
    Engine::Ref<AudioButton> self(this);
    SetOnComplete(stream, [self] {
        if (self) self->_buttonStream.Reset();
    });
    _buttonStream = dynamic_cast<AudioStream*>(stream);
}

void AudioButton::Serialize(Engine::Archive& a) { a("audioClip", _audioClip); }

}  // namespace Zarvik
