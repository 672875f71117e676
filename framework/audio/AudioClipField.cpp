/*
 * Converts clips to and from their paths in data files, through the AudioOutput of the current
 * world. Reading loads by path and writing asks for the path the clip was loaded under, so both
 * depend on that world's clip cache.
 */
#include "framework/audio/AudioClipField.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"
#include "framework/audio/AudioOutput.h"

namespace Engine {

void FieldCodec<std::shared_ptr<AudioClip>>::Read(Archive& a, const nlohmann::json& j, std::shared_ptr<AudioClip>& v,
                                                  const std::string& where) {
    // A JSON null is a valid "no clip". A value of another type fails and leaves v as it was,
    // while an unreadable path fails with v already null.
    if (j.is_null()) return v.reset();
    if (!j.is_string()) return a.Fail(where, "the path of an audio file");
    v = Zarvik::AudioOutput::Of(World::Current()).LoadClip(j.get<std::string>());
    if (!v) a.Fail(where, "a readable audio file at '" + j.get<std::string>() + "'");
}

nlohmann::json FieldCodec<std::shared_ptr<AudioClip>>::Write(const std::shared_ptr<AudioClip>& v) {
    if (!v) return nullptr;
    return Zarvik::AudioOutput::Of(World::Current()).PathOf(v.get());
}

}  // namespace Engine
