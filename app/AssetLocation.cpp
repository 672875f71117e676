/*
 * Resolves the running executable through the Linux link /proc/self/exe and tries the folder at
 * VORN_INSTALLED_ASSETS relative to it, which need not exist.
 */
#include "app/AssetLocation.h"

#include <filesystem>
#include <system_error>

namespace Vorn {

std::string DefaultAssetFolder(const std::string& sourceTreeAssets) {
    std::error_code error;
    auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        auto installed = (executable.parent_path() / VORN_INSTALLED_ASSETS).lexically_normal();
        if (std::filesystem::is_directory(installed, error)) return installed.string();
    }
    // Reached when the link is unreadable or the installed folder is absent.
    return sourceTreeAssets;
}

}  // namespace Vorn
