/*
 * Mirrors an asset folder in a temporary one, with real directories and links for files, and
 * deletes the mirror on destruction.
 */
#include "fuzz/inputs/ScratchAssets.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace Vorn::Fuzz {

namespace fs = std::filesystem;

ScratchAssets::ScratchAssets(const fs::path& original) {
    std::string pattern = (fs::temp_directory_path() / "vorn-fuzz-assets-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the scratch assets");
    _root = pattern;
    // A directory is visited before its contents, so a link's parent folder already exists. An
    // entry original/levels/a.json becomes _root/levels/a.json.
    for (const auto& entry : fs::recursive_directory_iterator(original)) {
        fs::path target = _root / fs::relative(entry.path(), original);
        if (entry.is_directory())
            fs::create_directories(target);
        else
            fs::create_symlink(fs::absolute(entry.path()), target);
    }
}

ScratchAssets::~ScratchAssets() {
    // The error code keeps remove_all from throwing out of a destructor; links are removed
    // themselves, not followed to the originals.
    std::error_code ignored;
    fs::remove_all(_root, ignored);
}

void ScratchAssets::Write(const std::string& relative, std::string_view bytes) const {
    fs::path file = _root / relative;
    std::error_code ignored;
    fs::remove(file, ignored);  // a link to an original must not be written through
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace Vorn::Fuzz
