#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace Engine {

DataFolderLock DataFolderLock::Acquire(const std::filesystem::path& folder) {
    DataFolderLock lock;
    const auto file = folder / FileName;
    lock._fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    int openError = errno;
    if (lock._fd < 0) {
        // A lock needs no write access once the file is there.
        lock._fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    }
    if (lock._fd < 0) {
        // Nothing can be written in a folder that takes no new file, so no two games can
        // cross there; a lock file that is there but cannot be opened stops the game.
        struct stat seen {};
        const bool there = ::lstat(file.c_str(), &seen) == 0;
        if (!there &&
            (openError == EROFS || openError == ENOSPC || openError == EDQUOT || ::access(folder.c_str(), W_OK) != 0)) {
            return lock;
        }
        lock._refused = true;
        lock._problem = "Data folder " + folder.string() + " cannot be locked: " + file.string() +
                        " cannot be opened (" + std::strerror(openError) +
                        "); remove or repair it, or pass another --data-dir";
        return lock;
    }
    struct stat opened {};
    if (::fstat(lock._fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(std::exchange(lock._fd, -1));
        lock._refused = true;
        lock._problem = "Data folder " + folder.string() + " cannot be locked: " + file.string() +
                        " is not a regular file; remove it, or pass another --data-dir";
        return lock;
    }
    int taken = 0;
    while ((taken = ::flock(lock._fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (taken != 0) {
        lock._refused = true;
        lock._heldElsewhere = errno == EWOULDBLOCK;
        lock._problem = lock._heldElsewhere
                            ? "Data folder " + folder.string() + " is in use by another running Vorn (it holds " +
                                  file.string() + "); close that one first, or pass another --data-dir"
                            : "Data folder " + folder.string() + " cannot be locked: " + file.string() + " (" +
                                  std::strerror(errno) + "); pass another --data-dir";
        ::close(std::exchange(lock._fd, -1));
    }
    return lock;
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : _fd(std::exchange(other._fd, -1)),
      _refused(other._refused),
      _heldElsewhere(other._heldElsewhere),
      _problem(std::move(other._problem)) {}

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0) {
        ::close(_fd);
    }
}

}  // namespace Engine
