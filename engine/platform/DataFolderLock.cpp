/*
 * Takes a non-blocking exclusive flock on a file in the data folder and ties it to the object's
 * lifetime. The open descriptor is the lock: moving the object hands it on, and destroying the
 * object closes it.
 */
#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace Engine {

DataFolderLock DataFolderLock::Acquire(const std::filesystem::path& folder) {
    DataFolderLock lock;
    const auto file = folder / FileName;
    // O_CLOEXEC keeps programs started by the game from inheriting the descriptor, and the lock
    // with it.
    lock._fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock._fd < 0) {
        // A lock needs no write access once the file is there.
        lock._fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (lock._fd < 0) {
        return lock;
    }
    int taken = 0;
    // A signal can interrupt the call, which says nothing about the lock, so it is tried again.
    while ((taken = ::flock(lock._fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    // errno must be read before close() below can change it.
    if (taken != 0 && errno == EWOULDBLOCK) {
        lock._heldElsewhere = true;
        lock._problem = "Data folder " + folder.string() + " is in use by another running Vorn (it holds " +
                        file.string() + "); close that one first, or pass another --data-dir";
    }
    if (taken != 0) {
        ::close(std::exchange(lock._fd, -1));
    }
    return lock;
}

// The source is left with -1; otherwise its destructor would close the descriptor and drop the
// lock.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : _fd(std::exchange(other._fd, -1)), _heldElsewhere(other._heldElsewhere), _problem(std::move(other._problem)) {}

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0) {
        ::close(_fd);
    }
}

}  // namespace Engine
