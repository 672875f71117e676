/*
 * Stores each value with a checksum and the index of the table entry that went into it. Setters
 * write the value first and then SaveEncryption() adds the two companion entries. Getters read the
 * value, rebuild the checksum from it, and return the caller's default unless CheckEncryption()
 * finds a match. Everything goes to the same Framework::Prefs() store as the plain manager, under
 * the same key names.
 */
#include "framework/data/EncryptedPrefsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Md5.h"
#include "engine/platform/PrefsStore.h"
#include "framework/core/Framework.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

namespace Zarvik {

namespace {
// Index order is part of the stored format.
constexpr std::array<const char*, 10> Keys = {"h7Rk2pQx", "M4vT9bLe", "q8Zc3NwJ", "Yf5sD1gU", "t2XmK7aV",
                                              "B9nE4rHc", "w6PjS8yL", "G3dQ5uZo", "k1WbF6iT", "R8eA2xMn"};
// Both suffixes are part of the stored names; changing one would make existing values read as
// defaults.
constexpr const char* CheckSuffix = "_encryption_check";
constexpr const char* UsedKeySuffix = "_used_key";

void Report(bool committed, const std::string& key) {
    if (!committed) Engine::Log::Error("Preference '{}' could not be saved", key);
}
}  // namespace

std::string EncryptedPrefsManager::IntText(int value) { return std::to_string(value); }

// For example, 0.5 gives "500" and -0.0005 gives "-1", since floor rounds towards minus infinity.
std::string EncryptedPrefsManager::FloatText(float value) {
    float thousandths = std::floor(value * 1000.0f);
    // The limit also keeps infinities, NaN and huge values away from the integer cast, where they
    // would be undefined. At 10000.0 the product is 1e7, so it takes the other form, "1E+07".
    if (std::fabs(thousandths) < 1e7f) return fmt::format("{}", static_cast<long long>(thousandths));
    return fmt::format("{:.7G}", thousandths);
}

std::string EncryptedPrefsManager::Md5(std::string_view strToEncrypt) {
    std::string hex = Engine::Md5::HexDigest(strToEncrypt);
    // Left-pads with zeros to the full 32 digits of an MD5, so the text has a fixed length.
    return hex.size() < 32 ? std::string(32 - hex.size(), '0') + hex : hex;
}

// The type name is part of the hashed text, so int 1 and string "1" give different checksums. The
// chosen index is saved too, because CheckEncryption() needs the same table entry to rebuild the
// text.
void EncryptedPrefsManager::SaveEncryption(const std::string& key, const char* type, const std::string& value) {
    int index = Engine::Random::Range(0, static_cast<int>(Keys.size()));
    std::string check =
        Md5(std::string(type) + "_" + _privateKey + "_" + Keys[static_cast<std::size_t>(index)] + "_" + value);
    Report(Framework::Prefs().SetString(key + CheckSuffix, check), key);
    Report(Framework::Prefs().SetInt(key + UsedKeySuffix, index), key);
}

bool EncryptedPrefsManager::CheckEncryption(const std::string& key, const char* type, const std::string& value) const {
    Engine::PrefsStore& prefs = Framework::Prefs();
    // A missing index reads as 0, so the check entry is what shows that the key was ever saved
    // here.
    int index = prefs.GetInt(key + UsedKeySuffix, 0);
    // The index comes from stored data, so it is bounded before it is used on the table.
    if (index < 0 || index >= static_cast<int>(Keys.size())) return false;
    if (!prefs.HasKey(key + CheckSuffix)) return false;
    std::string expected =
        Md5(std::string(type) + "_" + _privateKey + "_" + Keys[static_cast<std::size_t>(index)] + "_" + value);
    return prefs.GetString(key + CheckSuffix) == expected;
}

int EncryptedPrefsManager::GetInt(PrefsKey prefsKey, int defaultValue) const {
    std::string name = PrefsKeyName(prefsKey);
    // The 0 is only a placeholder: a key never saved here has no check entry, so the caller's
    // default is returned, not this 0.
    int v = Framework::Prefs().GetInt(name, 0);
    return CheckEncryption(name, "int", IntText(v)) ? v : defaultValue;
}

// Three separate writes, each logging its own failure. If the value is saved but its checksum is
// not, the old checksum no longer fits and a changed value reads as the default.
void EncryptedPrefsManager::SetInt(PrefsKey prefsKey, int value) {
    std::string name = PrefsKeyName(prefsKey);
    Report(Framework::Prefs().SetInt(name, value), name);
    SaveEncryption(name, "int", IntText(value));
}

float EncryptedPrefsManager::GetFloat(PrefsKey prefsKey, float defaultValue) const {
    std::string name = PrefsKeyName(prefsKey);
    float v = Framework::Prefs().GetFloat(name, 0.0f);
    return CheckEncryption(name, "float", FloatText(v)) ? v : defaultValue;
}

void EncryptedPrefsManager::SetFloat(PrefsKey prefsKey, float value) {
    std::string name = PrefsKeyName(prefsKey);
    Report(Framework::Prefs().SetFloat(name, value), name);
    SaveEncryption(name, "float", FloatText(value));
}

std::string EncryptedPrefsManager::GetString(PrefsKey prefsKey, const std::string& defaultValue) const {
    std::string name = PrefsKeyName(prefsKey);
    std::string v = Framework::Prefs().GetString(name, {});
    return CheckEncryption(name, "string", v) ? v : defaultValue;
}

void EncryptedPrefsManager::SetString(PrefsKey prefsKey, const std::string& value) {
    std::string name = PrefsKeyName(prefsKey);
    Report(Framework::Prefs().SetString(name, value), name);
    SaveEncryption(name, "string", value);
}

// Looks at the value entry only, so it can be true while a getter rejects the checksum and returns
// the default.
bool EncryptedPrefsManager::HasKey(PrefsKey prefsKey) const {
    return Framework::Prefs().HasKey(PrefsKeyName(prefsKey));
}

// The companions go with the value, so no old checksum is left beside a later plain write of the
// same name.
void EncryptedPrefsManager::DeleteKey(PrefsKey prefsKey) {
    std::string name = PrefsKeyName(prefsKey);
    Engine::PrefsStore& prefs = Framework::Prefs();
    prefs.DeleteKey(name);
    prefs.DeleteKey(name + CheckSuffix);
    prefs.DeleteKey(name + UsedKeySuffix);
}

// Also removes the plain manager's values, as both share one store.
void EncryptedPrefsManager::Clear() { Framework::Prefs().DeleteAll(); }

}  // namespace Zarvik
