#include "platform/files/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace torvenik {
namespace {

// Writes all bytes, going on after short writes and interrupted calls.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Where a save through `target` lands: the target itself, or the file its chain of
// symbolic links leads to. A link is followed only where the kernel's protected-symlinks
// rule would follow it: not in a sticky folder anyone may write to (the system's
// temporary folder) unless the link belongs to this user or to the folder's owner, so a
// link another user planted there cannot send the user's save into one of their own
// files. nullopt when a link is refused (refused is then set) or the chain does not end.
std::optional<std::string> SaveDestination(const std::string& target, bool& refused) {
    constexpr int kMaxLinks = 40;  // as the kernel's own limit on a chain of links
    std::string path = target;
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        struct stat link = {};
        if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
        const std::string folder = FolderOf(path);
        struct stat dir = {};
        if (::stat(folder.c_str(), &dir) != 0) return std::nullopt;
        if (!MayFollowLink(LinkPlace{.folder_sticky = (dir.st_mode & S_ISVTX) != 0,
                                     .folder_world_writable = (dir.st_mode & S_IWOTH) != 0,
                                     .folder_owner = dir.st_uid,
                                     .link_owner = link.st_uid,
                                     .follower = ::geteuid()})) {
            std::fprintf(stderr,
                         "torvenik: %s is another user's link in a shared folder; not "
                         "saving through it\n",
                         path.c_str());
            refused = true;
            return std::nullopt;
        }
        std::string to(static_cast<size_t>(link.st_size > 0 ? link.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), to.data(), to.size());
        if (n < 0 || static_cast<size_t>(n) >= to.size()) return std::nullopt;
        to.resize(static_cast<size_t>(n));
        path = to.starts_with('/') ? to : folder + "/" + to;
    }
    return std::nullopt;
}

}  // namespace

bool MayFollowLink(const LinkPlace& place) {
    if (!(place.folder_sticky && place.folder_world_writable)) return true;
    return place.link_owner == place.follower || place.link_owner == place.folder_owner;
}

int OpenRegularFileForReading(const std::string& path) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return -1;
    struct stat st = {};
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

BoundedRead ReadFileBytesAtMost(const std::string& path, size_t max_bytes) {
    BoundedRead result{ReadStatus::kCannotOpen, {}};
    const int fd = OpenRegularFileForReading(path);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) result.status = ReadStatus::kMissing;
        if (errno == EINVAL || errno == EISDIR) result.status = ReadStatus::kNotAFile;
        return result;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            result.bytes.clear();
            return result;
        }
        if (n == 0) break;
        // The size is judged by what is read, not by fstat: a file still growing has no
        // trustworthy size, and memory stays bounded either way.
        if (static_cast<size_t>(n) > max_bytes - result.bytes.size()) {
            ::close(fd);
            result.bytes.clear();
            result.status = ReadStatus::kTooLarge;
            return result;
        }
        result.bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    result.status = ReadStatus::kRead;
    return result;
}

std::optional<std::string> ReadFileBytes(const std::string& path) {
    BoundedRead read = ReadFileBytesAtMost(path, std::string().max_size());
    if (read.status != ReadStatus::kRead) return std::nullopt;
    return std::move(read.bytes);
}

namespace {

// The failure an errno value stands for.
WriteFailure FailureOf(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return WriteFailure::kNoSpace;
        case EACCES:
        case EPERM:
        case EROFS:
            return WriteFailure::kNotAllowed;
        case EISDIR:
            return WriteFailure::kFolder;
        default:
            return WriteFailure::kOther;
    }
}

}  // namespace

const char* DescribeWriteFailure(WriteFailure failure) {
    switch (failure) {
        case WriteFailure::kNone:
            return "no failure";
        case WriteFailure::kNoSpace:
            return "no space left on the disk";
        case WriteFailure::kNotAllowed:
            return "not allowed to write there";
        case WriteFailure::kRefusedLink:
            return "another user's link in a shared folder";
        case WriteFailure::kFolder:
            return "a folder has that name";
        case WriteFailure::kOther:
            break;
    }
    return "the file system refused it";
}

bool WriteFileAtomically(const std::string& target, std::string_view bytes, WriteFailure* why) {
    static std::atomic<unsigned> counter{0};
    WriteFailure ignored = WriteFailure::kNone;
    WriteFailure& failure = why ? *why : ignored;
    failure = WriteFailure::kNone;
    const auto fail = [&](WriteFailure kind) {
        failure = kind;
        return false;
    };
    // Through a symbolic link the file it points to is replaced, not the link.
    bool refused = false;
    const std::optional<std::string> destination = SaveDestination(target, refused);
    if (!destination) return fail(refused ? WriteFailure::kRefusedLink : WriteFailure::kOther);
    const std::string& path = *destination;
    struct stat old = {};
    const bool existed = ::stat(path.c_str(), &old) == 0;
    if (existed && S_ISDIR(old.st_mode)) return fail(WriteFailure::kFolder);

    // A unique name next to the target, so that the rename stays on one file system.
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return fail(FailureOf(errno));
    }
    if (fd < 0) return fail(WriteFailure::kOther);

    // Every step is checked, and the first failure's errno kept: a full disk shows in
    // write(), or only in fsync() or close() on file systems that allocate late.
    int error = 0;
    if (!WriteAll(fd, bytes)) error = errno;
    if (error == 0 && existed && ::fchmod(fd, old.st_mode & 07777) != 0) error = errno;
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        return fail(FailureOf(error));
    }
    // Make the rename itself durable; a failure here no longer endangers the content.
    const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace torvenik
