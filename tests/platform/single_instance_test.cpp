// The per-session instance lock between real processes.
#include "platform/process/single_instance.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <cstdlib>

namespace torvenik {
namespace {

bool Alive(pid_t pid) {
    return pid > 0 && kill(pid, 0) == 0;
}

TEST(SingleInstanceTest, SecondHolderIsRefusedUntilTheFirstIsKilled) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("TorvenikMutex.lock").toStdString();

    QProcess holder;
    holder.start(QCoreApplication::applicationFilePath(),
                 {"--hold-lock", QString::fromStdString(path)});
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    const QString line = QString::fromUtf8(holder.readLine()).trimmed();
    ASSERT_TRUE(line.startsWith("held ")) << line.toStdString();
    const pid_t grandchild = line.section(' ', 1).toInt();

    EXPECT_EQ(AcquireInstanceLock(path), InstanceLock::HeldByAnother);

    // A crash: no cleanup runs in the holder. A program it started lives on and must not
    // keep the lock.
    kill(static_cast<pid_t>(holder.processId()), SIGKILL);
    ASSERT_TRUE(holder.waitForFinished(5000));
    EXPECT_TRUE(Alive(grandchild));
    EXPECT_EQ(AcquireInstanceLock(path), InstanceLock::Acquired);
    if (Alive(grandchild)) kill(grandchild, SIGKILL);

    // Now this process holds it: another process is refused.
    QProcess second;
    second.start(QCoreApplication::applicationFilePath(),
                 {"--hold-lock", QString::fromStdString(path)});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(QString::fromUtf8(second.readAllStandardOutput()).trimmed(), "refused");
}

TEST(SingleInstanceTest, UnusableLockFileMeansRunWithoutTheGuard) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string link = dir.filePath("planted.lock").toStdString();
    ASSERT_EQ(symlink(dir.filePath("target").toStdString().c_str(), link.c_str()), 0);
    EXPECT_EQ(AcquireInstanceLock(link), InstanceLock::Unavailable);
    EXPECT_EQ(AcquireInstanceLock(dir.filePath("missing/x.lock").toStdString()),
              InstanceLock::Unavailable);
}

TEST(SingleInstanceTest, LockPathIsPerSession) {
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    const std::string keep = saved ? saved : "";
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
    if (saved)
        setenv("XDG_RUNTIME_DIR", keep.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
}  // namespace torvenik
