/*
 * Plays one sound on a SoundSource and keeps its volume, mute, pause and pitch in step with three
 * layers: the stream's own, its group's and the master's. An event from one of them makes the
 * stream combine all three again and push the result to the source. A Builder prepares the stream,
 * and its Play joins the default group if none was set, starts listening and starts the source.
 * OnFrame or Stop then runs the completion callbacks, and Reset clears the stream for its next
 * use.
 */
#include "framework/audio/AudioStream.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/audio/AudioGroup.h"
#include "framework/audio/AudioGroupManager.h"
#include "framework/audio/AudioSettingsManager.h"
#include "framework/audio/AudioStreamManager.h"
#include "framework/audio/SoundSource.h"
#include "framework/pools/IPoolable.h"

namespace Zarvik {

// The copy takes the source, the layer's values and the flags. It joins no group, and has no id,
// callbacks or listeners of its own.
AudioStream::AudioStream(const AudioStream& other)
    : Engine::Component(other),
      _source(other._source),
      _settings(other._settings),
      _overrideGroupFlags(other._overrideGroupFlags) {}

AudioStream* AudioStream::CreateFromSource(SoundSource& source) {
    auto* stream = source.gameObject().AddComponent<AudioStream>();
    // The new stream listens to no layer yet; Builder::Play starts that.
    stream->_source = &source;
    return stream;
}

AudioStream::Builder AudioStream::GetBuilder(SoundSource& source) { return Builder(source); }

AudioStream::Builder AudioStream::GetBuilder() {
    IAudioStreamManager* manager = AudioStreamManager::Instance();
    if (!manager) {
        Engine::Log::Error("No audio stream service to take a stream from");
        // An empty builder: its setters do nothing and its Play returns null, so callers can chain
        // without a check.
        return Builder();
    }
    return manager->GetStreamBuilder();
}

IAudioStream* AudioStream::Play(std::shared_ptr<Engine::AudioClip> clip, PlayOptions o) {
    Builder builder = o.source ? GetBuilder(*o.source) : GetBuilder();
    builder.SetClip(std::move(clip));
    // Options left unset are skipped, so the stream keeps its current values, and Builder::Play
    // picks the default group when none is given.
    if (o.group) builder.SetGroup(o.group);
    if (o.id) builder.SetID(o.id);
    if (o.loop) builder.SetLoop(*o.loop);
    if (o.volume) builder.SetVolume(*o.volume);
    if (o.mute) builder.SetMute(*o.mute);
    if (o.pause) builder.SetPause(*o.pause);
    if (o.pitch) builder.SetPitch(*o.pitch);
    if (o.overrideGroupFlags) builder.SetOverrideGroupFlags(*o.overrideGroupFlags);
    if (o.onComplete) builder.SetOnComplete(std::move(o.onComplete));
    return builder.Play();
}

IAudioGroup* AudioStream::Group() const { return _group; }
SoundSource* AudioStream::Source() const { return _source.Get(); }

// Loop and clip live in the source, not in the stream. Without a source, reads give false or null
// and writes do nothing.
bool AudioStream::Loop() const { return _source && _source->Loop(); }
void AudioStream::SetLoop(bool loop) {
    if (_source) _source->SetLoop(loop);
}
const Engine::AudioClip* AudioStream::Clip() const { return _source ? _source->Clip().get() : nullptr; }
void AudioStream::SetClip(std::shared_ptr<Engine::AudioClip> clip) {
    if (_source) _source->SetClip(std::move(clip));
}
float AudioStream::Pitch() const { return _source ? _source->Pitch() : 1.0f; }
void AudioStream::SetPitch(float pitch) {
    if (_source) _source->SetPitch(pitch);
}

void AudioStream::SetOverrideGroupFlags(OverrideAudioSettingsFlag flags) {
    // A flag change raises no layer event, so the new mix has to be pushed to the source from
    // here.
    _overrideGroupFlags = flags;
    FullRecompute();
}

void AudioStream::Play() {
    if (_source) _source->Play();
}

void AudioStream::Stop() {
    if (_source) _source->Stop();
    // A manual stop also completes the sound. RunCompletion empties the list, so OnFrame does not
    // run the same callbacks again.
    RunCompletion();
}

// ---------------------------------------------------------------- layers

void AudioStream::Listen(IAudioSettingsLayer& layer, LayerListeners& ids) {
    // The layers can outlive the stream, so each listener holds a Ref and does nothing once the
    // stream is gone.
    Engine::Ref<AudioStream> self(this);
    auto guarded = [self](void (AudioStream::*apply)()) {
        // The event's value is ignored because it is one layer's part only; the apply method reads
        // all the layers again.
        return [self, apply](auto) {
            if (AudioStream* s = self.Get()) (s->*apply)();
        };
    };
    ids.volume = layer.OnVolumeChanged().Add(guarded(&AudioStream::ApplyVolume));
    ids.mute = layer.OnMute().Add(guarded(&AudioStream::ApplyMute));
    ids.pause = layer.OnPause().Add(guarded(&AudioStream::ApplyPause));
    ids.pitch = layer.OnPitchChanged().Add(guarded(&AudioStream::ApplyPitch));
}

void AudioStream::Unlisten(IAudioSettingsLayer& layer, LayerListeners& ids) {
    layer.OnVolumeChanged().Remove(ids.volume);
    layer.OnMute().Remove(ids.mute);
    layer.OnPause().Remove(ids.pause);
    layer.OnPitchChanged().Remove(ids.pitch);
    ids = {};
}

void AudioStream::ListenOwnAndMaster() {
    // Reset starts listening and Builder::Play asks again. Without this guard each change would be
    // applied twice, and the first listener ids would be overwritten and never removed.
    if (_listening) return;
    _listening = true;
    Listen(_settings, _ownIds);
    if (IAudioSettingsManager* manager = AudioSettingsManager::Instance()) {
        // Remembers the manager that was listened to, so UnlistenOwnAndMaster removes the ids from
        // that same one, or skips it if it is gone.
        _master = dynamic_cast<Engine::Component*>(manager);
        Listen(manager->Settings(), _masterIds);
    }
}

void AudioStream::UnlistenOwnAndMaster() {
    if (!_listening) return;
    _listening = false;
    Unlisten(_settings, _ownIds);
    if (auto* manager = dynamic_cast<IAudioSettingsManager*>(_master.Get())) Unlisten(manager->Settings(), _masterIds);
    _master.Reset();
}

IAudioSettingsLayer* AudioStream::MasterLayer() const {
    IAudioSettingsManager* manager = AudioSettingsManager::Instance();
    return manager ? &manager->Settings() : nullptr;
}

// Null when the stream has no group or overrides this kind, so the group then has no say. With own
// volume 0.8, group 0.5 and master 1, the result is 0.4, or 0.8 with the Volume flag set.
IAudioSettingsLayer* AudioStream::GroupLayer(OverrideAudioSettingsFlag kind) const {
    return _group && !HasFlag(_overrideGroupFlags, kind) ? &_group->Settings() : nullptr;
}

void AudioStream::SetGroup(IAudioGroup* group) {
    // The old group is left before the new one is joined, which keeps a stream in one list at a
    // time. Joining the same group again moves the stream to the end of its list.
    if (_group) {
        Unlisten(_group->Settings(), _groupIds);
        _group->Remove(this);
    }
    // A group of another type becomes null here and leaves the stream without a group. The values
    // of a new group reach the source at the next apply, which Builder::Play runs.
    _group = dynamic_cast<AudioGroup*>(group);
    if (_group) {
        _group->Add(this);
        Listen(_group->Settings(), _groupIds);
    }
}

void AudioStream::ForgetGroup(const AudioGroup& group) {
    // Called by the group's destructor. The ids are dropped without Unlisten, since the layer and
    // its events are about to go.
    if (_group != &group) return;
    _group = nullptr;
    _groupIds = {};
}

// ---------------------------------------------------------------- applying

void AudioStream::FullRecompute() {
    ApplyVolume();
    ApplyMute();
    ApplyPause();
}

// The layers multiply: own 0.8, master 0.5 and group 0.5 give 0.2. Nothing is clamped here.
void AudioStream::ApplyVolume() {
    float volume = _settings.Volume();
    if (auto* m = MasterLayer()) volume *= m->Volume();
    if (auto* g = GroupLayer(OverrideAudioSettingsFlag::Volume)) volume *= g->Volume();
    if (_source) _source->SetVolume(volume);
}

// One muted layer is enough to silence the stream, so unmuting the master leaves it silent while
// its group is muted.
void AudioStream::ApplyMute() {
    bool mute = _settings.Mute();
    if (auto* m = MasterLayer()) mute = mute || m->Mute();
    if (auto* g = GroupLayer(OverrideAudioSettingsFlag::Mute)) mute = mute || g->Mute();
    if (_source) _source->SetMute(mute);
}

void AudioStream::ApplyPause() {
    bool pause = _settings.Pause();
    if (auto* m = MasterLayer()) pause = pause || m->Pause();
    if (auto* g = GroupLayer(OverrideAudioSettingsFlag::Pause)) pause = pause || g->Pause();
    // Stored even without a source, because OnFrame reads it to tell a paused sound from a
    // finished one.
    _pause = pause;
    if (!_source) return;
    if (pause)
        _source->Pause();
    else
        _source->UnPause();
}

void AudioStream::ApplyPitch() {
    float pitch = _settings.Pitch();
    if (auto* m = MasterLayer()) pitch *= m->Pitch();
    if (auto* g = GroupLayer(OverrideAudioSettingsFlag::Pitch)) pitch *= g->Pitch();
    if (_source) _source->SetPitch(pitch);
}

// ---------------------------------------------------------------- lifecycle

void AudioStream::Reset() {
    // Listeners go first, so the events raised by _settings.Reset below do not push half-reset
    // values to the source.
    UnlistenOwnAndMaster();
    SetGroup(nullptr);
    _id.reset();
    _pause = false;
    _settings.Reset();
    // Pending callbacks are dropped, not run: a reset is not a completion.
    _onComplete.clear();
    if (SoundSource* source = _source.Get()) {
        source->SetLoop(false);
        source->SetClip(nullptr);
        source->SetPitch(1);
    }
    _overrideGroupFlags = OverrideAudioSettingsFlag::None;
    // Listening again lets a builder's volume or mute writes on a reused stream act at once. The
    // recompute after it applies the defaults whose events nobody heard.
    ListenOwnAndMaster();
    FullRecompute();
}

void AudioStream::RunCompletion() {
    // Taken out before any runs: a callback may hand this stream out again (the pool's
    // return, then a new sound on it), and the new owner's callbacks must survive.
    std::vector<Callback> callbacks = std::move(_onComplete);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    _onComplete.clear();
    for (auto& callback : callbacks)
        if (callback) callback();
}

void AudioStream::OnFrame() {
    // Finds the natural end of a sound by polling. Later idle frames call this again, but the
    // callback list is then empty.
    if (!_pause && _source && !_source->IsPlaying()) RunCompletion();
}

// Disabling clears the stream as Reset does, so callbacks still waiting are lost without being
// called.
void AudioStream::OnDisable() { Reset(); }

void AudioStream::OnDestroy() {
    UnlistenOwnAndMaster();
    // The group holds a plain pointer to this stream, so the stream must leave the list before it
    // goes.
    SetGroup(nullptr);
}

// ---------------------------------------------------------------- builder

AudioStream::Builder::Builder(SoundSource& source) : _stream(CreateFromSource(source)) {}

// Takes over a stream that may have been used before, so its group, id, callbacks and settings are
// cleared first. A stream of another type leaves the builder empty.
AudioStream::Builder::Builder(IAudioStream& stream) : _stream(dynamic_cast<AudioStream*>(&stream)) {
    if (AudioStream* s = _stream.Get()) s->Reset();
}

// The moved-from builder is emptied so that only one builder can play or dispose of the stream.
AudioStream::Builder::Builder(Builder&& other) noexcept : _stream(std::move(other._stream)) { other._stream.Reset(); }

AudioStream::Builder& AudioStream::Builder::SetGroup(IAudioGroup* group) {
    if (AudioStream* s = _stream.Get()) s->SetGroup(group);
    return *this;
}
AudioStream::Builder& AudioStream::Builder::SetID(std::optional<std::string> id) {
    if (AudioStream* s = _stream.Get()) s->SetID(std::move(id));
    return *this;
}
AudioStream::Builder& AudioStream::Builder::SetClip(std::shared_ptr<Engine::AudioClip> clip) {
    if (AudioStream* s = _stream.Get()) s->SetClip(std::move(clip));
    return *this;
}
AudioStream::Builder& AudioStream::Builder::SetLoop(bool loop) {
    if (AudioStream* s = _stream.Get()) s->SetLoop(loop);
    return *this;
}
AudioStream::Builder& AudioStream::Builder::SetVolume(float volume) {
    // Writes to the stream's own layer, not to the source. A stream that listens already applies
    // it at once, and one that does not gets it from the recompute in Play.
    if (AudioStream* s = _stream.Get()) s->Settings().SetVolume(volume);
    return *this;
}
AudioStream::Builder& AudioStream::Builder::SetMute(bool mute) {
    if (AudioStream* s = _stream.Get()) s->Settings().SetMute(mute);
    return *this;
}
AudioStream::Builder& AudioStream::Builder::SetPause(bool pause) {
    if (AudioStream* s = _stream.Get()) s->Settings().SetPause(pause);
    return *this;
}
AudioStream::Builder& AudioStream::Builder::SetPitch(float pitch) {
    if (AudioStream* s = _stream.Get()) s->Settings().SetPitch(pitch);
    return *this;
}
AudioStream::Builder& AudioStream::Builder::SetOnComplete(Callback callback) {
    if (AudioStream* s = _stream.Get()) s->SetOnComplete(std::move(callback));
    return *this;
}
AudioStream::Builder& AudioStream::Builder::SetOverrideGroupFlags(OverrideAudioSettingsFlag flags) {
    if (AudioStream* s = _stream.Get()) s->SetOverrideGroupFlags(flags);
    return *this;
}

IAudioStream* AudioStream::Builder::Play() {
    AudioStream* s = _stream.Get();
    if (!s) return nullptr;
    // A group chosen through SetGroup is kept; only a stream without one joins the default group.
    if (!s->_group)
        if (IAudioGroupManager* groups = AudioGroupManager::Instance()) s->SetGroup(groups->DefaultGroup());
    s->ListenOwnAndMaster();
    s->Play();
    // Runs after the source has started, so a stream built with SetPause(true) is started and then
    // paused by ApplyPause.
    s->FullRecompute();
    // The builder lets go here: a second Play returns null, and Dispose does not return a stream
    // that is playing.
    _stream.Reset();
    return s;
}

void AudioStream::Builder::Dispose() {
    // Hands an unplayed stream back through its IPoolable. A stream without one is just let go.
    if (AudioStream* s = _stream.Get())
        if (auto* poolable = s->GetComponent<IPoolable>()) poolable->Return();
    _stream.Reset();
}

}  // namespace Zarvik
