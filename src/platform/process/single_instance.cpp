#include "platform/process/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace torvenik {

std::string InstanceLockPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) return std::string(runtime) + "/TorvenikMutex.lock";
    return "/tmp/TorvenikMutex-" + std::to_string(getuid()) + ".lock";
}

InstanceLock AcquireInstanceLock(const std::string& path) {
    // O_CLOEXEC: a program this process starts must not inherit the lock and keep it
    // after we end. O_NOFOLLOW: a link planted in /tmp is refused.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return InstanceLock::Unavailable;
    int rc = 0;
    do {
        rc = flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) return InstanceLock::Acquired;  // fd stays open until the process ends
    const int error = errno;
    close(fd);
    return error == EWOULDBLOCK ? InstanceLock::HeldByAnother : InstanceLock::Unavailable;
}

}  // namespace torvenik
