#include "framework/audio/AudioGroupManager.h"

#include "engine/core/World.h"
#include "framework/audio/AudioContainerExtensions.h"
#include "framework/timing/TimeManager.h"
#include "framework/util/ServiceInstance.h"

namespace Zarvik {
IAudioGroupManager* AudioGroupManager::Instance() { return ServiceRegistry::Current<AudioGroupManager>(); }

void AudioGroupManager::OnCreate() {
    if (!ClaimServiceInstance(*this, DuplicateRule::DeactivateAndDestroy())) return;
    _musicGroup = GetGroup(std::string(Constants::MusicGroupID));
    _defaultGroup = GetGroup(std::string(Constants::DefaultGroupID));
    if (ITimeManager* time = TimeManager::Instance()) {
        _pauseSource = dynamic_cast<Engine::Component*>(time);
        Engine::Ref<AudioGroupManager> self(this);
        _pauseHandler = time->OnPauseEvent().Add([self](bool paused) {
            if (self) self->OnGamePaused(paused);
        });
    }
}

void AudioGroupManager::OnDestroy() {
    if (auto* time = dynamic_cast<ITimeManager*>(_pauseSource.Get())) time->OnPauseEvent().Remove(_pauseHandler);
}

// Only the default group: music keeps playing through the pause.
void AudioGroupManager::OnGamePaused(bool paused) { SetPause(_defaultGroup, paused); }

// Finds or creates: an unknown id makes a new group, and only an absent id gives null. Asking
// twice for "Voice" makes one group and returns it both times.
IAudioGroup* AudioGroupManager::GetGroup(const std::optional<std::string>& id) {
    if (!id) return nullptr;
    for (auto& g : _groups)
        if (g->ID() == *id) return g.get();
    _groups.push_back(std::make_unique<AudioGroup>(*id));
    return _groups.back().get();
}

template <class Lookup> IAudioStream* AudioGroupManager::FirstOf(Lookup lookup) const {
    for (auto& g : _groups)
        if (IAudioStream* s = lookup(*g)) return s;
    return nullptr;
}

// Joins the groups' lists in group order: s1 from music and s2, s3 from default give s1, s2, s3. A
// group's nullopt is skipped, so an absent id ends as an empty list.
template <class Lookup> StreamList AudioGroupManager::Concat(Lookup lookup) const {
    StreamList out;
    for (auto& g : _groups)
        if (auto found = lookup(*g)) out.insert(out.end(), found->begin(), found->end());
    return out;
}

IAudioStream* AudioGroupManager::GetStream(const std::optional<std::string>& id) const {
    return FirstOf([&](const AudioGroup& g) { return g.GetStream(id); });
}

IAudioStream* AudioGroupManager::GetStreamByClip(const Engine::AudioClip* clip) const {
    return FirstOf([&](const AudioGroup& g) { return g.GetStreamByClip(clip); });
}

IAudioStream* AudioGroupManager::GetStreamByClip(const std::optional<std::string>& clipName) const {
    return FirstOf([&](const AudioGroup& g) { return g.GetStreamByClip(clipName); });
}

StreamList AudioGroupManager::GetStreams(const std::optional<std::string>& id) const {
    return Concat([&](const AudioGroup& g) { return g.GetStreams(id); });
}

StreamList AudioGroupManager::GetStreamsByClip(const Engine::AudioClip* clip) const {
    return Concat([&](const AudioGroup& g) { return g.GetStreamsByClip(clip); });
}

StreamList AudioGroupManager::GetStreamsByClip(const std::optional<std::string>& clipName) const {
    return Concat([&](const AudioGroup& g) { return g.GetStreamsByClip(clipName); });
}

}  // namespace Zarvik
