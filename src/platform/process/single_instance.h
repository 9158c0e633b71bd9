#pragma once
#include <string>

namespace torvenik {

// Outcome of one attempt to take the per-session instance lock.
enum class InstanceLock {
    Acquired,       // this process holds the lock until it ends
    HeldByAnother,  // another process holds it: another copy is running
    Unavailable,    // the lock file could not be opened; run without the guard
};

// The lock file named after "TorvenikMutex": "$XDG_RUNTIME_DIR/TorvenikMutex.lock", or
// "/tmp/TorvenikMutex-<uid>.lock" when XDG_RUNTIME_DIR is unset or empty.
std::string InstanceLockPath();

// Tries once, without waiting, to take an exclusive flock on `path` (created when
// missing). On success the descriptor is kept open for the life of the process and never
// released by hand: the kernel drops the lock when the process ends, a crash included.
// The descriptor is not inherited by programs this process starts.
InstanceLock AcquireInstanceLock(const std::string& path = InstanceLockPath());

}  // namespace torvenik
