/*
 * Declares the plain preferences store, whose short getters forward to the two-argument ones with
 * a zero or empty default.
 */
#pragma once

#include "framework/data/IPrefsManager.h"

namespace Zarvik {

// The plain store: each value under its key's name, nothing else.
class DefaultPrefsManager final : public IPrefsManager {
public:
    // The converter is borrowed, not owned, and DataManager passes null when there is no
    // JsonManager.
    explicit DefaultPrefsManager(const IJsonConverter* jsonConverter) : _jsonConverter(jsonConverter) {}

    const IJsonConverter* JsonConverter() const override { return _jsonConverter; }
    // An absent key and a stored 0 look the same through this form; pass a default or call
    // HasKey() to tell them apart.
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

private:
    const IJsonConverter* _jsonConverter;
};

}  // namespace Zarvik
