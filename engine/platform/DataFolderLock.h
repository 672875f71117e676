#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// One running game per data folder: an advisory lock on a file in it, held while the
// process lives, so two games never write the same save.
class DataFolderLock {
public:
    static constexpr const char* FileName = "vorn.lock";

    // Taken, or not taken because another process holds it; a folder where no lock file
    // can be made or opened (read-only, full) is not locked at all, and the game goes on.
    static DataFolderLock Acquire(const std::filesystem::path& folder);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&&) = delete;
    ~DataFolderLock();

    bool HeldElsewhere() const { return _heldElsewhere; }
    // Why another run holds the folder; empty unless HeldElsewhere().
    const std::string& Problem() const { return _problem; }

private:
    DataFolderLock() = default;

    int _fd = -1;
    bool _heldElsewhere = false;
    std::string _problem;
};

}  // namespace Engine
