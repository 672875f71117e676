/*
 * Passes each call to the shared Framework::Prefs() store, using the key's name as the stored
 * name. The store is fetched anew each time, so a Configure() or Shutdown() between calls leaves
 * no stale reference here.
 */
#include "framework/data/DefaultPrefsManager.h"

#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"
#include "framework/core/Framework.h"

namespace Zarvik {

namespace {
// A failed save is logged and not returned, so callers of the setters carry on without knowing.
void Report(bool committed, PrefsKey key) {
    if (!committed) Engine::Log::Error("Preference '{}' could not be saved", PrefsKeyName(key));
}
}  // namespace

int DefaultPrefsManager::GetInt(PrefsKey prefsKey, int defaultValue) const {
    return Framework::Prefs().GetInt(PrefsKeyName(prefsKey), defaultValue);
}
void DefaultPrefsManager::SetInt(PrefsKey prefsKey, int value) {
    Report(Framework::Prefs().SetInt(PrefsKeyName(prefsKey), value), prefsKey);
}
float DefaultPrefsManager::GetFloat(PrefsKey prefsKey, float defaultValue) const {
    return Framework::Prefs().GetFloat(PrefsKeyName(prefsKey), defaultValue);
}
void DefaultPrefsManager::SetFloat(PrefsKey prefsKey, float value) {
    Report(Framework::Prefs().SetFloat(PrefsKeyName(prefsKey), value), prefsKey);
}
std::string DefaultPrefsManager::GetString(PrefsKey prefsKey, const std::string& defaultValue) const {
    return Framework::Prefs().GetString(PrefsKeyName(prefsKey), defaultValue);
}
void DefaultPrefsManager::SetString(PrefsKey prefsKey, const std::string& value) {
    Report(Framework::Prefs().SetString(PrefsKeyName(prefsKey), value), prefsKey);
}
bool DefaultPrefsManager::HasKey(PrefsKey prefsKey) const { return Framework::Prefs().HasKey(PrefsKeyName(prefsKey)); }
void DefaultPrefsManager::DeleteKey(PrefsKey prefsKey) { Framework::Prefs().DeleteKey(PrefsKeyName(prefsKey)); }
// Empties the whole shared store, including values and checksums written by EncryptedPrefsManager,
// not just this manager's keys.
void DefaultPrefsManager::Clear() { Framework::Prefs().DeleteAll(); }

}  // namespace Zarvik
