#pragma once

#include "engine/core/Archive.h"

#include <memory>

namespace Engine {
class AudioClip;

// A clip in a data file is its path under the asset folder: "audio/Win.wav".
template <> struct FieldCodec<std::shared_ptr<AudioClip>> {
    static void Read(Archive& a, const nlohmann::json& j, std::shared_ptr<AudioClip>& v, const std::string& where);
    static nlohmann::json Write(const std::shared_ptr<AudioClip>& v);
};

}  // namespace Engine
