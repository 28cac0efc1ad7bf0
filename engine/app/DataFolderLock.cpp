/*
 * Takes an exclusive flock on a file in the data folder, records the outcome as a State, and keeps
 * the descriptor open because closing it drops the lock.
 */
#include "engine/app/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace eng {

DataFolderLock::DataFolderLock(const std::string& folder) {
    const std::string path = folder + file_name;
    // Without O_CLOEXEC a program started by the game would inherit the descriptor and could hold
    // the lock after the game ends.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd_ < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        // A folder we cannot write may still hold the lock file of a game that could:
        // a read-only descriptor locks as well.
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    }
    if (fd_ < 0) {
        error_ = "cannot open the lock file '" + path + "': " + std::strerror(errno);
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK; any other errno means no
    // lock could be made.
    state_ = errno == EWOULDBLOCK ? State::InUse : State::Unlockable;
    error_ = "cannot lock '" + path + "': " + std::strerror(errno);
}

std::string DataFolderLock::in_use(const std::string& folder) {
    return "the data folder \"" + folder +
           "\" is in use by another Rooftop BMX game; close that one first, or pass "
           "--data-dir to play from another folder";
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

} // namespace eng
