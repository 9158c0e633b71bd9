#include "platform/process/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace torvenik {

std::string InstanceLockPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) return std::string(runtime) + "/TorvenikMutex.lock";
    return "/tmp/TorvenikMutex-" + std::to_string(getuid()) + ".lock";
}

std::string FallbackInstanceLockPath() {
    std::string folder;
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && *cache == '/') {
        folder = cache;
    } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
        folder = std::string(home) + "/.cache";
        ::mkdir(folder.c_str(), 0700);  // a fresh home has none yet; an existing one stays
    }
    return folder.empty() ? std::string() : folder + "/TorvenikMutex.lock";
}

InstanceLock AcquireInstanceLock(const std::string& path, std::string* why) {
    const auto refuse = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return InstanceLock::Unavailable;
    };
    // O_CLOEXEC: a program this process starts must not inherit the lock and keep it
    // after we end. O_NOFOLLOW: a link planted in /tmp is refused.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        const int error = errno;
        return refuse(error == ELOOP ? "it is a symbolic link" : std::strerror(error));
    }
    struct stat st = {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
        // Whoever owns the file decides who may hold it: another user's file, even one
        // anybody may write, would let that user keep this program from starting.
        close(fd);
        return refuse(S_ISREG(st.st_mode)
                          ? "it belongs to user " + std::to_string(st.st_uid) + ", not to us"
                          : "it is not a plain file");
    }
    int rc = 0;
    do {
        rc = flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) return InstanceLock::Acquired;  // fd stays open until the process ends
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK) return InstanceLock::HeldByAnother;
    return refuse(std::strerror(error));
}

namespace {

// True when another process holds the lock at path (a regular file of ours): a probe that
// takes the lock and lets it go at once, and never creates the file.
bool InstanceLockHeldElsewhere(const std::string& path) {
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat st = {};
    bool held = false;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid()) {
        int rc = 0;
        do {
            rc = flock(fd, LOCK_EX | LOCK_NB);
        } while (rc != 0 && errno == EINTR);
        held = rc != 0 && errno == EWOULDBLOCK;
    }
    close(fd);  // releases the probe's lock
    return held;
}

}  // namespace

InstanceLock AcquireSessionInstanceLock() {
    const std::string path = InstanceLockPath();
    const std::string fallback = FallbackInstanceLockPath();
    std::string why;
    const InstanceLock lock = AcquireInstanceLock(path, &why);
    if (lock == InstanceLock::Acquired) {
        // A copy that started while the first place was unusable (another user's file
        // stood there, since removed) holds the second: both places are asked, so the
        // two copies find each other whatever happened between their starts.
        if (!fallback.empty() && InstanceLockHeldElsewhere(fallback))
            return InstanceLock::HeldByAnother;
        return lock;
    }
    if (lock != InstanceLock::Unavailable) return lock;
    std::fprintf(stderr, "torvenik: the lock file %s is not used: %s; using %s\n", path.c_str(),
                 why.c_str(), fallback.empty() ? "none" : fallback.c_str());
    if (fallback.empty()) return lock;
    const InstanceLock second = AcquireInstanceLock(fallback, &why);
    if (second == InstanceLock::Unavailable)
        std::fprintf(stderr,
                     "torvenik: the lock file %s is not used either: %s; a second copy will "
                     "not be noticed\n",
                     fallback.c_str(), why.c_str());
    return second;
}

}  // namespace torvenik
