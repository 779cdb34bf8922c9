#include "platform/ProfileLock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace eng {

bool ProfileLock::Acquire(const std::filesystem::path& folder, std::string& error) {
    Release();
    const std::filesystem::path file = folder / kFileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock can be held through a read-only descriptor too, which is all a
    // read-only profile (a read-only mount) allows.
    if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A profile that cannot even hold the lock file cannot be written
        // either, so a second game on it has nothing to overwrite.
        if (errno == ENOENT || errno == EROFS || errno == EACCES || errno == ENOSPC) return true;
        error = "cannot create the lock file " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK)
            error = "the profile " + folder.string() +
                    " is in use by another running game; close that one first, or start with --profile FOLDER";
        else
            error = "cannot lock the profile " + folder.string() + ": " + std::strerror(why);
        return false;
    }
    fd_ = fd;
    return true;
}

void ProfileLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_); // closing the only descriptor drops the lock
    fd_ = -1;
}

} // namespace eng
