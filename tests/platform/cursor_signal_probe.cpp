// A stand-in for the program in the signal tests: sets the pointer from the
// cursor file given as argument, says "applied" and waits (in its event loop, or
// with --block in a call that never returns); a quit signal must put the pointer
// back before it ends.
#include <QCoreApplication>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/process/quit_request.h"
#include "platform/process/signal_restore.h"
#include "platform/x11/system_cursor.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2 && !(argc == 3 && std::strcmp(argv[2], "--block") == 0)) return 2;
    torvenik::SystemCursor cursor;
    torvenik::SignalRestore restoreOnSignal([&cursor] { cursor.Restore(); });
    if (!restoreOnSignal.Active() || !cursor.Apply(argv[1])) return 3;
    std::puts("applied");
    std::fflush(stdout);
    // --block: the main thread stops here for good, as in a call that never returns; only
    // the watchdog can end the program now.
    while (argc == 3) pause();
    return torvenik::RunUntilQuit();
}
