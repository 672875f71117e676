#pragma once

#include "framework/data/PrefsKey.h"
#include "framework/json/IJsonConverter.h"

#include <stdexcept>
#include <string>

namespace Zarvik {

// A preference store addressed by PrefsKey; every call goes to the platform store.
class IPrefsManager {
public:
    virtual ~IPrefsManager() = default;

    // None when the settings name no JSON back-end.
    virtual const IJsonConverter* JsonConverter() const = 0;

    virtual int GetInt(PrefsKey prefsKey) const = 0;
    virtual int GetInt(PrefsKey prefsKey, int defaultValue) const = 0;
    virtual void SetInt(PrefsKey prefsKey, int value) = 0;
    virtual float GetFloat(PrefsKey prefsKey) const = 0;
    virtual float GetFloat(PrefsKey prefsKey, float defaultValue) const = 0;
    virtual void SetFloat(PrefsKey prefsKey, float value) = 0;
    virtual std::string GetString(PrefsKey prefsKey) const = 0;
    virtual std::string GetString(PrefsKey prefsKey, const std::string& defaultValue) const = 0;
    virtual void SetString(PrefsKey prefsKey, const std::string& value) = 0;

    // Json keys: the value's JSON text stored as a string (so a checksum covers the text).
    template <class T> T Get(PrefsKey prefsKey) const { return Get<T>(prefsKey, T{}); }
    template <class T> T Get(PrefsKey prefsKey, T defaultValue) const {
        const IJsonConverter& json = Converter();
        if (!HasKey(prefsKey)) return defaultValue;
        std::string text = GetString(prefsKey);
        return text.empty() ? defaultValue : json.Deserialize<T>(text);
    }
    template <class T> void Set(PrefsKey prefsKey, const T& value) {
        SetString(prefsKey, Converter().Serialize(value));
    }

    virtual bool HasKey(PrefsKey prefsKey) const = 0;
    virtual void DeleteKey(PrefsKey prefsKey) = 0;
    // Erases every key of the platform store, the other store's included.
    virtual void Clear() = 0;

private:
    const IJsonConverter& Converter() const {
        if (const IJsonConverter* c = JsonConverter()) return *c;
        throw std::logic_error("No JSON converter: ZarvikSettings names no jsonClient");
    }
};

}  // namespace Zarvik
