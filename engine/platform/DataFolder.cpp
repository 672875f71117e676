/*
 * Picks the folder for the game's written data and makes sure it exists. Resolve reads the
 * environment and passes plain strings to Choose, which touches neither environment nor disk.
 * Failures come back as text in the result.
 */
#include "engine/platform/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace Engine {
namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable and an empty one look the same to callers.
    return value ? value : "";
}

std::string HomeDir() {
    if (std::string home = Env("HOME"); !home.empty()) {
        return home;
    }
    // HOME can be missing, for example under a service manager; the user's password entry may
    // still name a folder.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) {
        return entry->pw_dir;
    }
    return {};
}

}  // namespace

std::filesystem::path DataFolder::Choose(const std::string& overrideDir, const std::string& xdgDataHome,
                                         const std::string& home) {
    if (!overrideDir.empty()) {
        return overrideDir;
    }
    // A relative value such as "data" is skipped and the home folder is tried next.
    if (!xdgDataHome.empty() && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / "vorn";
    }
    if (!home.empty()) {
        return std::filesystem::path(home) / ".local" / "share" / "vorn";
    }
    return {};
}

DataFolder::Result DataFolder::Resolve(const std::string& overrideDir) {
    Result result;
    result.path = Choose(overrideDir, Env("XDG_DATA_HOME"), HomeDir());
    if (result.path.empty()) {
        result.error =
            "Cannot find a data folder: neither XDG_DATA_HOME nor a home folder "
            "is set; pass --data-dir";
        return result;
    }
    std::error_code error;
    std::filesystem::create_directories(result.path, error);
    // Something other than a folder may already stand at the path; this check catches it even if
    // the call above reported no error.
    if (!error && !std::filesystem::is_directory(result.path, error)) {
        error = std::make_error_code(std::errc::not_a_directory);
    }
    if (error) {
        // The path stays filled in on failure, so callers must test ok().
        result.error = "Cannot create data folder " + result.path.string() + ": " + error.message();
    }
    return result;
}

}  // namespace Engine
