#pragma once

#include "framework/data/IPrefsManager.h"

#include <string>
#include <string_view>

namespace Zarvik {

// The checksummed store: the value in the clear under its key's name, beside it
// name + "_encryption_check" (MD5 of type, private text, a table entry and the value text)
// and name + "_used_key" (the entry's index). A value edited outside the game reads as the
// caller's default. The key material is part of the stored format: never change it.
class EncryptedPrefsManager final : public IPrefsManager {
public:
    explicit EncryptedPrefsManager(const IJsonConverter* jsonConverter) : _jsonConverter(jsonConverter) {}

    const IJsonConverter* JsonConverter() const override { return _jsonConverter; }
    int GetInt(PrefsKey prefsKey) const override { return GetInt(prefsKey, 0); }
    int GetInt(PrefsKey prefsKey, int defaultValue) const override;
    void SetInt(PrefsKey prefsKey, int value) override;
    float GetFloat(PrefsKey prefsKey) const override { return GetFloat(prefsKey, 0.0f); }
    float GetFloat(PrefsKey prefsKey, float defaultValue) const override;
    void SetFloat(PrefsKey prefsKey, float value) override;
    std::string GetString(PrefsKey prefsKey) const override { return GetString(prefsKey, {}); }
    std::string GetString(PrefsKey prefsKey, const std::string& defaultValue) const override;
    void SetString(PrefsKey prefsKey, const std::string& value) override;
    bool HasKey(PrefsKey prefsKey) const override;
    void DeleteKey(PrefsKey prefsKey) override;
    void Clear() override;

    // The value texts the checksum covers.
    static std::string IntText(int value);
    // The float times 1000 in single precision, rounded down: a resolution of one thousandth.
    static std::string FloatText(float value);
    static std::string Md5(std::string_view strToEncrypt);

private:
    void SaveEncryption(const std::string& key, const char* type, const std::string& value);
    bool CheckEncryption(const std::string& key, const char* type, const std::string& value) const;

    const IJsonConverter* _jsonConverter;
    std::string _privateKey = "Zv7Qm2Lr9Tx4Kc8Bn3Wp";
};

}  // namespace Zarvik
