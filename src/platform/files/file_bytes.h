#pragma once
// Whole-file reads and atomic whole-file writes (POSIX).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace torvenik {

// The file's bytes; nullopt when it cannot be opened or read (missing, a folder, no
// permission).
std::optional<std::string> ReadFileBytes(const std::string& path);

enum class ReadStatus { kRead, kCannotOpen, kTooLarge };
struct BoundedRead {
    ReadStatus status;
    std::string bytes;  // empty unless read
};

// The file's bytes when it holds at most max_bytes; a larger file is refused once
// max_bytes have been read, so a huge or endless file never fills memory.
BoundedRead ReadFileBytesAtMost(const std::string& path, std::size_t max_bytes);

// Replaces (or creates) the file with the given bytes so that readers see either the
// old or the new content, never a part: the bytes go to a temporary file in the same
// folder, are flushed to disk, and the temporary file is renamed over the target.
// Returns false, leaving any previous file unchanged and no temporary file behind,
// when a step fails. A new file gets the usual permissions (0666 less the umask); an
// existing file keeps its permission bits.
[[nodiscard]] bool WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace torvenik
