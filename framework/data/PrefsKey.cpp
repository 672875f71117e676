#include "framework/data/PrefsKey.h"

#include <array>

namespace Zarvik {

namespace {
constexpr std::array<std::string_view, 13> Names = {"AudioMasterVolume",
                                                    "AudioMusicVolume",
                                                    "AudioDefaultVolume",
                                                    "AudioMasterMuted",
                                                    "AudioMusicMuted",
                                                    "AudioDefaultMuted",
                                                    "TapticEnabled",
                                                    "Nickname",
                                                    "Money",
                                                    "Level",
                                                    "ReduceMotion",
                                                    "OwnedCosmetics",
                                                    "WornCosmetics"};
}

std::string PrefsKeyName(PrefsKey key) {
    // A negative value wraps to a huge index, so the single upper bound also catches it: -1 gives
    // "-1".
    auto index = static_cast<std::size_t>(key);
    return index < Names.size() ? std::string(Names[index]) : std::to_string(static_cast<int>(key));
}

std::optional<PrefsKey> ParsePrefsKey(std::string_view name) {
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name) return static_cast<PrefsKey>(i);
    // Digits made by PrefsKeyName do not parse back: "12" ends here.
    return std::nullopt;
}

}  // namespace Zarvik
