#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Zarvik {

// One value per configured key (CustomPrefsSettings::GetKeys order). A value's name is also
// the platform key it is stored under: renaming one loses the stored data.
enum class PrefsKey {
    AudioMasterVolume = 0,
    AudioMusicVolume = 1,
    AudioDefaultVolume = 2,
    AudioMasterMuted = 3,
    AudioMusicMuted = 4,
    AudioDefaultMuted = 5,
    TapticEnabled = 6,
    Nickname = 7,
    Money = 8,
    Level = 9,
    ReduceMotion = 10,
    OwnedCosmetics = 11,
    WornCosmetics = 12,
};

// The value's name; a number that is no member gives its decimal digits.
std::string PrefsKeyName(PrefsKey key);
// Exact, case-sensitive.
std::optional<PrefsKey> ParsePrefsKey(std::string_view name);

}  // namespace Zarvik
