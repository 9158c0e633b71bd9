// A stand-in for the program in the signal tests: sets the pointer from the
// cursor file given as argument, says "applied" and waits; a quit signal must
// put the pointer back before it ends.
#include <QCoreApplication>
#include <cstdio>

#include "platform/quit_request.h"
#include "platform/signal_restore.h"
#include "platform/system_cursor.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) return 2;
    torvenik::SystemCursor cursor;
    torvenik::SignalRestore restoreOnSignal([&cursor] { cursor.Restore(); });
    if (!restoreOnSignal.Active() || !cursor.Apply(argv[1])) return 3;
    std::puts("applied");
    std::fflush(stdout);
    return torvenik::RunUntilQuit();
}
