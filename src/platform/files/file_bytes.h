#pragma once
// Whole-file reads and atomic whole-file writes (POSIX).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace torvenik {

// Only regular files are read. A FIFO, a socket or a device is refused without waiting:
// it is opened non-blocking and its type checked before the first read, so a named pipe
// nobody writes to never freezes the program, and /dev/zero never fills its memory.

// The file's bytes; nullopt when it cannot be opened or read (missing, a folder, a FIFO
// or a device, no permission).
std::optional<std::string> ReadFileBytes(const std::string& path);

enum class ReadStatus {
    kRead,
    kMissing,     // no such file (or a folder on the path is missing)
    kCannotOpen,  // it exists but cannot be opened or read (permission, I/O error)
    kNotAFile,    // not a regular file: a folder, a FIFO, a socket, a device
    kTooLarge,
};
struct BoundedRead {
    ReadStatus status;
    std::string bytes;  // empty unless read
};

// The file's bytes when it holds at most max_bytes; a larger file is refused once
// max_bytes have been read, so a huge or endless file never fills memory.
BoundedRead ReadFileBytesAtMost(const std::string& path, std::size_t max_bytes);

// Where a symbolic link sits, and who would follow it.
struct LinkPlace {
    bool folder_sticky = false;          // the folder's sticky bit (only owners delete)
    bool folder_world_writable = false;  // anyone may create entries in the folder
    unsigned folder_owner = 0;
    unsigned link_owner = 0;
    unsigned follower = 0;  // the user of this process
};
// The kernel's protected-symlinks rule: a link in a sticky folder that anyone may write
// to is followed only by its owner, or when it belongs to the folder's owner.
bool MayFollowLink(const LinkPlace& place);

// Opens a regular file for reading without ever waiting in open() (the descriptor is
// blocking again once the type is checked). -1 with errno set otherwise: EINVAL for a
// file that is not a regular file. For readers that want a descriptor of their own.
int OpenRegularFileForReading(const std::string& path);

// Replaces (or creates) the file with the given bytes so that readers see either the
// old or the new content, never a part: the bytes go to a temporary file in the same
// folder, are flushed to disk, and the temporary file is renamed over the target.
// Returns false, leaving any previous file unchanged and no temporary file behind,
// when a step fails. A new file gets the usual permissions (0666 less the umask); an
// existing file keeps its permission bits. A symbolic link is followed, and the file it
// leads to replaced, only where MayFollowLink allows each link of the chain; a refused
// link fails the write (one line on standard error) and nothing is written.
// Why a write failed, for the user's message (WriteFailureReason's texts).
enum class WriteFailure {
    kNone,
    kNoSpace,      // the disk or the user's quota is full
    kNotAllowed,   // no permission, or a read-only file system
    kRefusedLink,  // another user's link in a shared folder
    kFolder,       // the name is a folder's
    kOther,        // anything else: a missing folder, an I/O error, a chain of links
};
[[nodiscard]] bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                                       WriteFailure* why = nullptr);
// The failure in a few English words, for the line on standard error.
const char* DescribeWriteFailure(WriteFailure failure);

}  // namespace torvenik
