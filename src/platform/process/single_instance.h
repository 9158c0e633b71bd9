#pragma once
#include <string>

namespace torvenik {

// Outcome of one attempt to take the per-session instance lock.
enum class InstanceLock {
    Acquired,       // this process holds the lock until it ends
    HeldByAnother,  // another process holds it: another copy is running
    Unavailable,    // the lock file could not be used; see the reason given
};

// The lock file named after "TorvenikMutex": "$XDG_RUNTIME_DIR/TorvenikMutex.lock", or
// "/tmp/TorvenikMutex-<uid>.lock" when XDG_RUNTIME_DIR is unset or empty.
std::string InstanceLockPath();

// The lock under the user's own folders, for when InstanceLockPath() cannot be trusted:
// "$XDG_CACHE_HOME/TorvenikMutex.lock" ("$HOME/.cache" when XDG_CACHE_HOME is unset,
// empty or not absolute). Empty when neither names a folder.
std::string FallbackInstanceLockPath();

// Tries once, without waiting, to take an exclusive flock on `path` (created when
// missing). Only a regular file owned by this user is used: a symbolic link, or a file
// someone else made (in a shared temporary folder anyone may create it first and hold it
// for ever), is Unavailable, and so is a file that cannot be opened; `why`, when given,
// then says which. On success the descriptor is kept open for the life of the process and
// never released by hand: the kernel drops the lock when the process ends, a crash
// included. The descriptor is not inherited by programs this process starts.
InstanceLock AcquireInstanceLock(const std::string& path, std::string* why = nullptr);

// The program's start: the lock at InstanceLockPath(), or, when that file is Unavailable,
// the one at FallbackInstanceLockPath(). Each refusal writes one line to standard error
// saying why; Unavailable at both means running without the guard. A copy that takes the
// first place still asks the second: one that held it (it started while the first place
// was unusable) makes this HeldByAnother.
InstanceLock AcquireSessionInstanceLock();

}  // namespace torvenik
