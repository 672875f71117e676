/*
 * Starts a looping stream on the music group before the component's first frame, unless one is
 * already found under the fixed ID. That ID is the only link between players: none keeps a pointer
 * to the stream it started, and the look-up goes through the group service each time.
 */
#include "framework/audio/MusicPlayer.h"

#include "engine/core/Archive.h"
#include "engine/core/Log.h"
#include "framework/audio/AudioClipField.h"
#include "framework/audio/AudioGroupManager.h"
#include "framework/audio/AudioStream.h"

namespace Zarvik {

IAudioStream* MusicPlayer::Stream() {
    IAudioGroupManager* groups = AudioGroupManager::Instance();
    return groups ? groups->GetStream(std::string(StreamID)) : nullptr;
}

void MusicPlayer::OnBeforeFirstFrame() {
    IAudioGroupManager* groups = AudioGroupManager::Instance();
    // If both are missing, the warning names the clip.
    if (!_audioClip || !groups) {
        Engine::Log::Warning("MusicPlayer on {}: no {}", gameObject().name(), _audioClip ? "audio groups" : "clip");
        return;
    }
    if (Stream()) return;
    // No source is set, so the stream comes from the pool and does not depend on this object.
    AudioStream::PlayOptions options;
    options.group = groups->MusicGroup();
    options.id = std::string(StreamID);
    options.loop = true;
    options.volume = _volume;
    AudioStream::Play(_audioClip, std::move(options));
}

void MusicPlayer::Serialize(Engine::Archive& a) { a("audioClip", _audioClip)("volume", _volume); }

}  // namespace Zarvik
