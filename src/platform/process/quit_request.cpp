#include "platform/process/quit_request.h"

#include <QCoreApplication>
#include <optional>

namespace torvenik {
namespace {

std::optional<int> g_requested;  // the code of the first request
bool g_running = false;          // inside RunUntilQuit's event loop

}  // namespace

void RequestQuit(int code) {
    if (!g_requested) g_requested = code;
    // exit(), not quit(): quit() is ignored while no loop runs and turned down when a
    // window refuses its close.
    if (g_running) QCoreApplication::exit(*g_requested);
}

bool QuitRequested() {
    return g_requested.has_value();
}

int RunUntilQuit() {
    int code = 0;
    if (!g_requested) {
        g_running = true;
        code = QCoreApplication::exec();
        g_running = false;
    }
    // The request is used up: a later loop runs until a request of its own.
    code = g_requested.value_or(code);
    g_requested.reset();
    return code;
}

}  // namespace torvenik
