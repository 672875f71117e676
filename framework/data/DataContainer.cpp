#include "framework/data/DataContainer.h"

#include "framework/data/IDataManager.h"

#include <algorithm>

namespace Zarvik {

namespace {
// Asked for on each access, and it dereferences the manager's store, so DataManager must have
// finished OnCreate() before any accessor is used.
IPrefsManager& Store(IDataManager* dataManager) { return dataManager->DefaultPrefsManager(); }
}  // namespace

// The explicit 1.0 matters: the one-argument GetFloat falls back to 0, which would leave a fresh
// install silent.
float DataContainer::AudioMasterVolume() const {
    return Store(_dataManager).GetFloat(PrefsKey::AudioMasterVolume, 1.0f);
}
void DataContainer::SetAudioMasterVolume(float value) {
    Store(_dataManager).SetFloat(PrefsKey::AudioMasterVolume, value);
}
float DataContainer::AudioMusicVolume() const { return Store(_dataManager).GetFloat(PrefsKey::AudioMusicVolume, 1.0f); }
void DataContainer::SetAudioMusicVolume(float value) {
    Store(_dataManager).SetFloat(PrefsKey::AudioMusicVolume, value);
}
float DataContainer::AudioDefaultVolume() const {
    return Store(_dataManager).GetFloat(PrefsKey::AudioDefaultVolume, 1.0f);
}
void DataContainer::SetAudioDefaultVolume(float value) {
    Store(_dataManager).SetFloat(PrefsKey::AudioDefaultVolume, value);
}

// Bools go through the int calls; an absent key reads 0, so sound starts unmuted.
bool DataContainer::AudioMasterMuted() const { return Store(_dataManager).GetInt(PrefsKey::AudioMasterMuted, 0) != 0; }
void DataContainer::SetAudioMasterMuted(bool value) {
    Store(_dataManager).SetInt(PrefsKey::AudioMasterMuted, value ? 1 : 0);
}
bool DataContainer::AudioMusicMuted() const { return Store(_dataManager).GetInt(PrefsKey::AudioMusicMuted, 0) != 0; }
void DataContainer::SetAudioMusicMuted(bool value) {
    Store(_dataManager).SetInt(PrefsKey::AudioMusicMuted, value ? 1 : 0);
}
bool DataContainer::AudioDefaultMuted() const {
    return Store(_dataManager).GetInt(PrefsKey::AudioDefaultMuted, 0) != 0;
}
void DataContainer::SetAudioDefaultMuted(bool value) {
    Store(_dataManager).SetInt(PrefsKey::AudioDefaultMuted, value ? 1 : 0);
}
// Unlike the mute flags, the default is 1, so taptics are on until a 0 is stored. This agrees with
// the default in CustomPrefsSettings.
bool DataContainer::TapticEnabled() const { return Store(_dataManager).GetInt(PrefsKey::TapticEnabled, 1) != 0; }
void DataContainer::SetTapticEnabled(bool value) { Store(_dataManager).SetInt(PrefsKey::TapticEnabled, value ? 1 : 0); }

std::string DataContainer::Nickname() const { return Store(_dataManager).GetString(PrefsKey::Nickname, "Player"); }
void DataContainer::SetNickname(const std::string& value) { Store(_dataManager).SetString(PrefsKey::Nickname, value); }
// A save planted below zero plays from zero; the stored value stays until the game writes one.
int DataContainer::Money() const { return std::max(0, Store(_dataManager).GetInt(PrefsKey::Money, 0)); }
void DataContainer::SetMoney(int value) { Store(_dataManager).SetInt(PrefsKey::Money, value); }
int DataContainer::Level() const { return std::max(0, Store(_dataManager).GetInt(PrefsKey::Level, 0)); }
void DataContainer::SetLevel(int value) { Store(_dataManager).SetInt(PrefsKey::Level, value); }
bool DataContainer::ReduceMotion() const { return Store(_dataManager).GetInt(PrefsKey::ReduceMotion, 0) != 0; }
void DataContainer::SetReduceMotion(bool value) { Store(_dataManager).SetInt(PrefsKey::ReduceMotion, value ? 1 : 0); }

std::string DataContainer::OwnedCosmetics() const {
    return Store(_dataManager).GetString(PrefsKey::OwnedCosmetics, "");
}
void DataContainer::SetOwnedCosmetics(const std::string& value) {
    Store(_dataManager).SetString(PrefsKey::OwnedCosmetics, value);
}
std::string DataContainer::WornCosmetics() const { return Store(_dataManager).GetString(PrefsKey::WornCosmetics, ""); }
void DataContainer::SetWornCosmetics(const std::string& value) {
    Store(_dataManager).SetString(PrefsKey::WornCosmetics, value);
}

}  // namespace Zarvik
