// Window tests of the platform layer. They run against the X server in $DISPLAY
// (tools/with_desktop.sh gives a private Xvfb with openbox); without one Qt runs
// offscreen and the X cases skip.
//
// The same program doubles as the other process some tests need:
//   --hold-lock PATH     take the instance lock, start a child that outlives us,
//                        print "held" or "refused", then wait to be killed
//   --hold-session-lock  the same with the program's own start: both places
//   --show-window TITLE  show one top-level window until killed
#include <gtest/gtest.h>
#include <spawn.h>
#include <unistd.h>

#include <QApplication>
#include <QWidget>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/process/single_instance.h"

extern char** environ;

namespace {

// path nullptr: the lock as the program's start takes it.
int HoldLock(const char* path) {
    const torvenik::InstanceLock lock =
        path ? torvenik::AcquireInstanceLock(path) : torvenik::AcquireSessionInstanceLock();
    if (lock != torvenik::InstanceLock::Acquired) {
        std::puts("refused");
        std::fflush(stdout);
        return 0;
    }
    // A program started while we hold the lock; it must not keep the lock after us.
    pid_t child = 0;
    char sleepName[] = "sleep";
    char seconds[] = "60";
    char* args[] = {sleepName, seconds, nullptr};
    posix_spawnp(&child, "sleep", nullptr, nullptr, args, environ);
    std::printf("held %d\n", static_cast<int>(child));
    std::fflush(stdout);
    for (;;) pause();
}

int ShowWindow(int argc, char** argv, const char* title) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QString::fromUtf8(title));
    window.resize(240, 120);
    window.show();
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--hold-lock") == 0) return HoldLock(argv[2]);
    if (argc >= 2 && std::strcmp(argv[1], "--hold-session-lock") == 0) return HoldLock(nullptr);
    if (argc >= 3 && std::strcmp(argv[1], "--show-window") == 0)
        return ShowWindow(argc, argv, argv[2]);

    ::testing::InitGoogleTest(&argc, argv);
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
