#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Vorn::Fuzz {

// A private copy of an asset folder (every file a symbolic link to the original), so a
// fuzzed file can sit beside the real ones, refer to them and be overwritten freely.
class ScratchAssets {
public:
    explicit ScratchAssets(const std::filesystem::path& original);
    ~ScratchAssets();
    ScratchAssets(const ScratchAssets&) = delete;
    ScratchAssets& operator=(const ScratchAssets&) = delete;

    const std::filesystem::path& Root() const { return _root; }
    // Writes `bytes` to Root()/relative, replacing what was there.
    void Write(const std::string& relative, std::string_view bytes) const;

private:
    std::filesystem::path _root;
};

}  // namespace Vorn::Fuzz
