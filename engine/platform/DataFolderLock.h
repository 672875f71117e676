#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// One running game per data folder: an advisory lock on a file in it, held while the
// process lives, so two games never write the same save.
class DataFolderLock {
public:
    static constexpr const char* FileName = "vorn.lock";

    // Taken, or refused: another process holds it, or the lock file is there but cannot be
    // opened or locked (a dangling link, no permission, not a file). A folder that takes no
    // new file (read-only, full) is not locked at all: nothing can be saved there anyway.
    static DataFolderLock Acquire(const std::filesystem::path& folder);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&&) = delete;
    ~DataFolderLock();

    // The game must not start on this folder: Problem() says why, naming it.
    bool Refused() const { return _refused; }
    bool HeldElsewhere() const { return _heldElsewhere; }
    // Empty unless Refused().
    const std::string& Problem() const { return _problem; }

private:
    DataFolderLock() = default;

    int _fd = -1;
    bool _refused = false;
    bool _heldElsewhere = false;
    std::string _problem;
};

}  // namespace Engine
