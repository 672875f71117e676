#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Vorn {

// A data folder of a run's own in the temporary directory, removed with it: for runs that
// must leave the player's save alone and need nothing kept.
class ScratchDataFolder {
public:
    // Null, with the reason in `error`, when none could be made.
    static std::unique_ptr<ScratchDataFolder> Make(std::string& error);
    ~ScratchDataFolder();
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }

private:
    explicit ScratchDataFolder(std::filesystem::path path) : _path(std::move(path)) {}
    std::filesystem::path _path;
};

}  // namespace Vorn
