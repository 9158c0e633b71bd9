// The per-session instance lock between real processes.
#include "platform/process/single_instance.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace torvenik {
namespace {

// kill with signal 0 only checks that the pid can be signalled; pid > 0 keeps 0 or a negative
// value, which kill takes as a process group, from counting.
bool Alive(pid_t pid) {
    return pid > 0 && kill(pid, 0) == 0;
}

TEST(SingleInstanceTest, SecondHolderIsRefusedUntilTheFirstIsKilled) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("TorvenikMutex.lock").toStdString();

    QProcess holder;
    // The holder is this same test binary run with --hold-lock; its first line is "held " and a
    // pid whose process outlives the holder, or "refused".
    holder.start(QCoreApplication::applicationFilePath(),
                 {"--hold-lock", QString::fromStdString(path)});
    // Waits for that first line, so the lock is held before this process tries it.
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    const QString line = QString::fromUtf8(holder.readLine()).trimmed();
    ASSERT_TRUE(line.startsWith("held ")) << line.toStdString();
    const pid_t grandchild = line.section(' ', 1).toInt();

    EXPECT_EQ(AcquireInstanceLock(path), InstanceLock::HeldByAnother);

    // A crash: no cleanup runs in the holder. A program it started lives on and must not
    // keep the lock.
    kill(static_cast<pid_t>(holder.processId()), SIGKILL);
    ASSERT_TRUE(holder.waitForFinished(5000));
    // The leftover process is still running, yet the lock comes free below: it goes with the
    // holder, not with processes it started.
    EXPECT_TRUE(Alive(grandchild));
    EXPECT_EQ(AcquireInstanceLock(path), InstanceLock::Acquired);
    // Killed here so it does not outlive the test.
    if (Alive(grandchild)) kill(grandchild, SIGKILL);

    // Now this process holds it: another process is refused.
    QProcess second;
    second.start(QCoreApplication::applicationFilePath(),
                 {"--hold-lock", QString::fromStdString(path)});
    // This process now holds the lock, so the child gives up at once and prints "refused".
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(QString::fromUtf8(second.readAllStandardOutput()).trimmed(), "refused");
}

TEST(SingleInstanceTest, UnusableLockFileMeansRunWithoutTheGuard) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string link = dir.filePath("planted.lock").toStdString();
    // A link to a file that does not exist; a lock path that is a link, or one whose directory is
    // missing, gives Unavailable.
    ASSERT_EQ(symlink(dir.filePath("target").toStdString().c_str(), link.c_str()), 0);
    EXPECT_EQ(AcquireInstanceLock(link), InstanceLock::Unavailable);
    EXPECT_EQ(AcquireInstanceLock(dir.filePath("missing/x.lock").toStdString()),
              InstanceLock::Unavailable);
}

// Sets environment variables for one test and puts them back afterwards.
class ScopedEnv {
  public:
    void Set(const char* name, const std::string& value) {
        // Saved before setenv, so the destructor can put back what was there before, or unset a
        // name that was not set.
        Keep(name);
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    }

  private:
    void Keep(const char* name) {
        const char* value = std::getenv(name);
        saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    // Keeps the name pointer itself, so each name must outlive the object; the string literals
    // used here do.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(SingleInstanceTest, ALockFileOfAnotherUserOrALinkIsPassedOverForOneOfOurOwn) {
    // fchown to another user needs root.
    if (geteuid() != 0) GTEST_SKIP() << "planting another user's file needs root";
    constexpr uid_t kOtherUser = 65534;  // nobody
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string lock = dir.filePath("TorvenikMutex.lock").toStdString();
    const std::string cache = dir.filePath("cache").toStdString();
    ASSERT_EQ(mkdir(cache.c_str(), 0700), 0);
    ScopedEnv env;
    env.Set("XDG_RUNTIME_DIR", dir.path().toStdString());
    env.Set("XDG_CACHE_HOME", cache);
    const std::string fallback = cache + "/TorvenikMutex.lock";
    // With XDG_CACHE_HOME set, the fallback is that directory plus "/TorvenikMutex.lock".
    ASSERT_EQ(FallbackInstanceLockPath(), fallback);

    struct Case {
        const char* what;
        std::function<void()> plant;
    } cases[] = {
        {"another user's file, anyone may write, held by its owner",
         [&] {
             // The first place is owned by another user, writable by anyone, and held by an
             // exclusive flock on a descriptor that stays open until this process ends.
             const int fd = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
             ASSERT_GE(fd, 0);
             // fchmod after open, since the umask may drop write bits asked for by open's mode.
             ASSERT_EQ(fchmod(fd, 0666), 0);
             ASSERT_EQ(fchown(fd, kOtherUser, kOtherUser), 0);
             ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);  // left open: held for good
         }},
        {"a link to a file of ours",
         [&] { ASSERT_EQ(symlink(dir.filePath("ours").toStdString().c_str(), lock.c_str()), 0); }},
    };
    for (const Case& c : cases) {
        // Both paths are cleared, so neither the last case's plant nor its fallback lock carries
        // over.
        unlink(lock.c_str());
        unlink(fallback.c_str());
        c.plant();
        std::string why;
        EXPECT_EQ(AcquireInstanceLock(lock, &why), InstanceLock::Unavailable) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        // The start goes on with a lock of its own, and that one does guard.
        EXPECT_EQ(AcquireSessionInstanceLock(), InstanceLock::Acquired) << c.what;
        struct stat st = {};
        // lstat reports a link itself rather than its target, so a planted link at the fallback
        // would fail the owner check below.
        ASSERT_EQ(lstat(fallback.c_str(), &st), 0) << c.what;
        EXPECT_EQ(st.st_uid, geteuid()) << c.what;
        QProcess second;
        second.start(QCoreApplication::applicationFilePath(),
                     {"--hold-lock", QString::fromStdString(fallback)});
        ASSERT_TRUE(second.waitForFinished(10000));
        EXPECT_EQ(QString::fromUtf8(second.readAllStandardOutput()).trimmed(), "refused") << c.what;
    }
}

// A copy started while another user's file stood at the first place holds the second;
// once that file is gone, the next copy takes the first place and must still find it.
TEST(SingleInstanceTest, ACopyThatTookTheSecondPlaceIsFoundFromTheFirst) {
    if (geteuid() != 0) GTEST_SKIP() << "planting another user's file needs root";
    constexpr uid_t kOtherUser = 65534;  // nobody
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string lock = dir.filePath("TorvenikMutex.lock").toStdString();
    const std::string cache = dir.filePath("cache").toStdString();
    ASSERT_EQ(mkdir(cache.c_str(), 0700), 0);
    ScopedEnv env;
    env.Set("XDG_RUNTIME_DIR", dir.path().toStdString());
    env.Set("XDG_CACHE_HOME", cache);
    // A foreign file at the first place, left unlocked and closed.
    const int planted = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(planted, 0);
    ASSERT_EQ(fchown(planted, kOtherUser, kOtherUser), 0);
    close(planted);

    std::vector<pid_t> sleepers;  // the children a copy that runs starts
    const auto start_copy = [&](QProcess& copy) {
        // --hold-session-lock makes the child choose its own path from the XDG variables it
        // inherits from this process.
        copy.start(QCoreApplication::applicationFilePath(), {"--hold-session-lock"});
        EXPECT_TRUE(copy.waitForReadyRead(10000));
        const QString line = QString::fromUtf8(copy.readLine()).trimmed();
        // Pids from "held " lines are gathered so the processes they name can be killed at the
        // end.
        if (line.startsWith("held ")) sleepers.push_back(line.section(' ', 1).toInt());
        return line;
    };
    QProcess first;
    // The first copy must have taken the fallback, since the first place belonged to another user.
    ASSERT_TRUE(start_copy(first).startsWith("held ")) << "the first copy did not start";
    ASSERT_EQ(unlink(lock.c_str()), 0);  // the other user's file goes
    QProcess second;
    // Now the second copy could create the first place itself, yet it must still be refused, so it
    // has to check the fallback as well.
    EXPECT_EQ(start_copy(second), "refused");

    for (QProcess* copy : {&first, &second}) {
        copy->kill();
        copy->waitForFinished(5000);
    }
    for (const pid_t sleeper : sleepers)
        if (Alive(sleeper)) kill(sleeper, SIGKILL);
}

TEST(SingleInstanceTest, LockPathIsPerSession) {
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    // Copied at once, as the setenv calls below may invalidate the pointer getenv returned.
    const std::string keep = saved ? saved : "";
    // Without a usable XDG_RUNTIME_DIR the path is per user under /tmp: uid 1000 gives
    // /tmp/TorvenikMutex-1000.lock, and an empty value counts as unset.
    const std::string perUser = "/tmp/TorvenikMutex-" + std::to_string(getuid()) + ".lock";
    struct Case {
        const char* runtime;  // nullptr: unset
        std::string path;
    } cases[] = {
        {"/run/user/1000", "/run/user/1000/TorvenikMutex.lock"},
        {"", perUser},
        {nullptr, perUser},
    };
    for (const Case& c : cases) {
        if (c.runtime)
            setenv("XDG_RUNTIME_DIR", c.runtime, 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        EXPECT_EQ(InstanceLockPath(), c.path) << (c.runtime ? c.runtime : "(unset)");
    }
    // Puts back the value this test found, or unsets it again.
    if (saved)
        setenv("XDG_RUNTIME_DIR", keep.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
}  // namespace torvenik
