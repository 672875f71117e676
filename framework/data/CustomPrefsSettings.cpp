/*
 * Puts the built-in audio and taptic keys ahead of the game's own. DataManager maps the list in
 * order and stops at the first repeated name, so a game key that repeats a built-in is the one
 * reported.
 */
#include "framework/data/CustomPrefsSettings.h"

namespace Zarvik {

std::vector<CustomPrefsKey> CustomPrefsSettings::GetKeys() const {
    std::vector<CustomPrefsKey> list = {
        CustomPrefsKey::GetFloat("AudioMasterVolume", 1.0f, false),
        CustomPrefsKey::GetFloat("AudioMusicVolume", 1.0f, false),
        CustomPrefsKey::GetFloat("AudioDefaultVolume", 1.0f, false),
        CustomPrefsKey::GetBool("AudioMasterMuted", false, false),
        CustomPrefsKey::GetBool("AudioMusicMuted", false, false),
        CustomPrefsKey::GetBool("AudioDefaultMuted", false, false),
        CustomPrefsKey::GetBool("TapticEnabled", true, false),
    };
    list.insert(list.end(), keys.begin(), keys.end());
    return list;
}

}  // namespace Zarvik
