/*
 * Tests of the file helpers: whole reads, bounded reads that take only regular files, and atomic
 * replacement. Each test makes its own TempFolder and plants files, FIFOs and symbolic links in it
 * with POSIX calls, then checks both what the call returned and what is left in the folder. Failed
 * writes are forced by FileSizeLimit, which lowers the process's file-size limit for one scope.
 * The last test needs root, because it gives links and folders to another user.
 */
#include "platform/files/file_bytes.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include "temp_folder.h"

namespace torvenik {
namespace {

using testing::ReadAll;
using testing::TempFolder;
using testing::WriteAll;

TEST(FileBytes, ReadsEveryByteAndFailsOnMissingOrFolder) {
    TempFolder dir;
    // The length 6 keeps the embedded NUL and what follows; built from the bare literal, the
    // string would stop at the NUL and hold only "a".
    const std::string bytes("a\0\r\n\x83\x84", 6);
    WriteAll(dir.File("f"), bytes);
    EXPECT_EQ(ReadFileBytes(dir.File("f")), bytes);
    EXPECT_FALSE(ReadFileBytes(dir.File("missing")).has_value());
    // The temp folder itself is a directory, so the read gives no value.
    EXPECT_FALSE(ReadFileBytes(dir.path().string()).has_value());
}

// What the bounded read makes of each kind of path. A FIFO nobody writes to must be refused
// at once: a blocking open() would wait for a writer for ever (the alarm ends the test
// binary instead of hanging it).
TEST(FileBytes, ReadsOnlyRegularFilesAndNeverWaits) {
    TempFolder dir;
    WriteAll(dir.File("file"), "bytes");
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
    ASSERT_EQ(::symlink(dir.File("fifo").c_str(), dir.File("link_to_fifo").c_str()), 0);
    // /dev/zero is a character device that never ends, so a read through this link must be refused
    // rather than filling the 1000-byte limit.
    ASSERT_EQ(::symlink("/dev/zero", dir.File("link_to_zero").c_str()), 0);
    struct Case {
        std::string path;
        ReadStatus status;
    };
    const Case cases[] = {
        {dir.File("file"), ReadStatus::kRead},
        {dir.File("missing"), ReadStatus::kMissing},
        {dir.File("missing/below"), ReadStatus::kMissing},
        {dir.path().string(), ReadStatus::kNotAFile},
        {dir.File("fifo"), ReadStatus::kNotAFile},
        {dir.File("link_to_fifo"), ReadStatus::kNotAFile},
        {dir.File("link_to_zero"), ReadStatus::kNotAFile},
    };
    ::alarm(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The limit of 1000 is larger than the 5 bytes of "bytes", so a regular file is read
        // whole.
        const BoundedRead read = ReadFileBytesAtMost(c.path, 1000);
        EXPECT_EQ(read.status, c.status);
        // Every status other than kRead must come with no bytes at all.
        EXPECT_EQ(read.bytes, c.status == ReadStatus::kRead ? "bytes" : "");
        // The open helper must agree with the bounded read: a descriptor of 0 or more only where
        // the read status is kRead.
        const int fd = OpenRegularFileForReading(c.path);
        EXPECT_EQ(fd >= 0, c.status == ReadStatus::kRead);
        if (fd >= 0) ::close(fd);
    }
    ::alarm(0);
}

TEST(FileBytes, AtomicWriteCreatesAndReplacesLeavingNoTemporaryFile) {
    TempFolder dir;
    const std::string path = dir.File("out.txt");
    ASSERT_TRUE(WriteFileAtomically(path, "first"));
    ASSERT_TRUE(WriteFileAtomically(path, "second, longer"));
    EXPECT_EQ(ReadAll(path), "second, longer");
    // Empty content still succeeds and leaves an empty file.
    ASSERT_TRUE(WriteFileAtomically(path, ""));
    EXPECT_EQ(ReadAll(path), "");
    // Only out.txt may remain after three replacements, so no temporary file from any of them was
    // left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

// Limits the size of files this process may write, so that a write fails half-way
// (root included); the signal that the limit raises is ignored for the test.
class FileSizeLimit {
  public:
    // Only the soft limit is lowered and the hard limit is kept, so the destructor may raise it
    // back. SIGXFSZ is ignored because its default action would end the test process when a write
    // passes the limit.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the saved limit and the previous handler, so later tests write without a limit.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, old_handler_);
    }

  private:
    rlimit saved_{};
    void (*old_handler_)(int);
};

TEST(FileBytes, FailedWriteKeepsThePreviousFileAndNoTemporaryFile) {
    TempFolder dir;
    const std::string path = dir.File("keep.txt");
    WriteAll(path, "previous");
    {
        // Four bytes is less than both the old and the new content, so the write fails part of the
        // way through.
        FileSizeLimit limit(4);
        EXPECT_FALSE(WriteFileAtomically(path, "a new content longer than the limit"));
    }
    // This runs after the scope has closed and the limit is gone, so reading back is not limited.
    EXPECT_EQ(ReadAll(path), "previous");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_FALSE(WriteFileAtomically(dir.File("no/such/folder/f"), "x"));
    WriteFailure why = WriteFailure::kNone;
    // `why` reports the reason for the failure; a directory path is refused, not replaced.
    EXPECT_FALSE(WriteFileAtomically(dir.path().string(), "x", &why));  // a folder is not replaced
    EXPECT_EQ(why, WriteFailure::kFolder);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path()));
}

TEST(FileBytes, ReplaceKeepsPermissionsAndFollowsSymbolicLinks) {
    TempFolder dir;
    const std::string target = dir.File("target");
    WriteAll(target, "old");
    ::chmod(target.c_str(), 0640);
    const std::string link = dir.File("link");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    ASSERT_TRUE(WriteFileAtomically(link, "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadAll(target), "new");
    struct stat st = {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The mask 0777 drops the file-type bits from st_mode.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// The cases follow the kernel's rule: in a sticky folder that others may write to, a link is
// followed only when it belongs to the follower or to the folder's owner. A folder without the
// sticky bit, or one that only its owner may write to, follows every link.
TEST(FileBytes, ALinkIsFollowedOnlyWhereTheKernelWouldFollowIt) {
    if (::geteuid() != 0) GTEST_SKIP() << "links of other users need root to plant";
    constexpr uid_t kOtherUser = 65534;  // nobody
    const uid_t self = ::geteuid();
    struct Case {
        const char* what;
        mode_t folder_mode;
        uid_t folder_owner;
        uid_t link_owner;
        bool followed;
    } cases[] = {
        {"another user's link in a shared sticky folder", 01777, self, kOtherUser, false},
        {"our own link there", 01777, self, self, true},
        {"the folder owner's link", 01777, kOtherUser, kOtherUser, true},
        {"another user's link in a folder without the sticky bit", 0777, self, kOtherUser, true},
        {"another user's link in a sticky folder only its owner writes", 01755, self, kOtherUser,
         true},
    };
    for (const Case& c : cases) {
        TempFolder home;
        TempFolder shared;
        const std::string mine = home.File("results.txt");
        WriteAll(mine, "mine");
        const std::string link = shared.File("x.txt");
        ASSERT_EQ(::symlink(mine.c_str(), link.c_str()), 0);
        // lchown changes the owner of the link itself and not of the file it points to.
        ASSERT_EQ(::lchown(link.c_str(), c.link_owner, c.link_owner), 0);
        ASSERT_EQ(::chown(shared.path().c_str(), c.folder_owner, c.folder_owner), 0);
        ASSERT_EQ(::chmod(shared.path().c_str(), c.folder_mode), 0);

        // `why` starts as kOther, so the check below shows that the call set it, to kNone on
        // success.
        WriteFailure why = WriteFailure::kOther;
        EXPECT_EQ(WriteFileAtomically(link, "saved", &why), c.followed) << c.what;
        EXPECT_EQ(why, c.followed ? WriteFailure::kNone : WriteFailure::kRefusedLink) << c.what;
        // A refused link leaves the target's content untouched.
        EXPECT_EQ(ReadAll(mine), c.followed ? "saved" : "mine") << c.what;
        EXPECT_TRUE(std::filesystem::is_symlink(link)) << c.what;
        ::chmod(shared.path().c_str(), 0700);
    }
}

}  // namespace
}  // namespace torvenik
