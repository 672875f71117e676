#pragma once

#include <string>

namespace Zarvik {

class IDataManager;

// Typed accessors of the stored values, one per PrefsKey. Every access goes to the plain
// store; nothing is cached. A read of an absent key gives the key's default.
class DataContainer {
public:
    explicit DataContainer(IDataManager& dataManager) : _dataManager(&dataManager) {}

    float AudioMasterVolume() const;
    void SetAudioMasterVolume(float value);
    float AudioMusicVolume() const;
    void SetAudioMusicVolume(float value);
    float AudioDefaultVolume() const;
    void SetAudioDefaultVolume(float value);
    // Bools are stored as 1 or 0; any stored value but 0 reads true.
    bool AudioMasterMuted() const;
    void SetAudioMasterMuted(bool value);
    bool AudioMusicMuted() const;
    void SetAudioMusicMuted(bool value);
    bool AudioDefaultMuted() const;
    void SetAudioDefaultMuted(bool value);
    bool TapticEnabled() const;
    void SetTapticEnabled(bool value);
    std::string Nickname() const;
    void SetNickname(const std::string& value);
    int Money() const;
    void SetMoney(int value);
    int Level() const;
    void SetLevel(int value);
    // Shakes, squashes and pops held still; off by default.
    bool ReduceMotion() const;
    void SetReduceMotion(bool value);
    // Cosmetic item ids joined by commas; empty in a save from before the shop.
    std::string OwnedCosmetics() const;
    void SetOwnedCosmetics(const std::string& value);
    std::string WornCosmetics() const;
    void SetWornCosmetics(const std::string& value);

private:
    IDataManager* _dataManager;
};

}  // namespace Zarvik
