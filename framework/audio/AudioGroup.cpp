/*
 * Keeps the list of streams that share one settings layer and answers lookups on it by id, clip or
 * clip name. The lookups pair a small predicate with First or All, which walk the list in the
 * order the streams joined. The list holds plain pointers and owns no stream: a stream takes
 * itself out through its SetGroup, and a dying group tells its AudioStream members to forget it.
 */
#include "framework/audio/AudioGroup.h"

#include "engine/audio/AudioClip.h"
#include "framework/audio/AudioStream.h"

#include <algorithm>

namespace Zarvik {
namespace {

template <class Match> IAudioStream* First(const StreamList& streams, Match match) {
    auto it = std::find_if(streams.begin(), streams.end(), match);
    return it == streams.end() ? nullptr : *it;
}

template <class Match> StreamList All(const StreamList& streams, Match match) {
    StreamList out;
    std::copy_if(streams.begin(), streams.end(), std::back_inserter(out), match);
    return out;
}

// The predicate keeps a reference to the caller's string, so it must be used up within the same
// call, as the lookups below do.
auto HasId(const std::string& id) {
    return [&id](IAudioStream* s) { return s->ID() == id; };
}
auto HasClip(const Engine::AudioClip* clip) {
    return [clip](IAudioStream* s) { return s->Clip() == clip; };
}
auto HasClipNamed(const std::string& name) {
    // A stream may have no clip, so that is checked before its name is read.
    return [&name](IAudioStream* s) { return s->Clip() && s->Clip()->Name() == name; };
}

}  // namespace

AudioGroup::~AudioGroup() {
    // _settings is still alive here, as members are destroyed after this body. ForgetGroup drops
    // the stream's pointer and listener ids without calling back into the group.
    StreamList members = _streams;
    for (IAudioStream* s : members)
        if (auto* stream = dynamic_cast<AudioStream*>(s)) stream->ForgetGroup(*this);
}

bool AudioGroup::Remove(IAudioStream* stream) {
    auto it = std::find(_streams.begin(), _streams.end(), stream);
    if (it == _streams.end()) return false;
    _streams.erase(it);
    return true;
}

IAudioStream* AudioGroup::GetStream(const std::optional<std::string>& id) const {
    return id ? First(_streams, HasId(*id)) : nullptr;
}

IAudioStream* AudioGroup::GetStreamByClip(const Engine::AudioClip* clip) const {
    return clip ? First(_streams, HasClip(clip)) : nullptr;
}

IAudioStream* AudioGroup::GetStreamByClip(const std::optional<std::string>& clipName) const {
    return clipName ? First(_streams, HasClipNamed(*clipName)) : nullptr;
}

// An absent id gives nullopt, while an id that no stream carries gives an empty list.
std::optional<StreamList> AudioGroup::GetStreams(const std::optional<std::string>& id) const {
    if (!id) return std::nullopt;
    return All(_streams, HasId(*id));
}

std::optional<StreamList> AudioGroup::GetStreamsByClip(const Engine::AudioClip* clip) const {
    if (!clip) return std::nullopt;
    return All(_streams, HasClip(clip));
}

std::optional<StreamList> AudioGroup::GetStreamsByClip(const std::optional<std::string>& clipName) const {
    if (!clipName) return std::nullopt;
    return All(_streams, HasClipNamed(*clipName));
}

}  // namespace Zarvik
