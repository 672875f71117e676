/*
 * Makes a uniquely named folder for one run and deletes it with its contents when the owning
 * object goes.
 */
#include "app/ScratchDataFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>

namespace Vorn {

std::unique_ptr<ScratchDataFolder> ScratchDataFolder::Make(std::string& error) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "vorn-replay-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real path.
    if (!::mkdtemp(pattern.data())) {
        error = "no temporary data folder could be made as " + pattern + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<ScratchDataFolder>(new ScratchDataFolder(pattern));
}

ScratchDataFolder::~ScratchDataFolder() {
    std::error_code ec;
    // Passing ec reports a failed removal there instead of throwing from the destructor.
    std::filesystem::remove_all(_path, ec);
}

}  // namespace Vorn
