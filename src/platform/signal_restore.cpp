/*
 * Turns SIGTERM, SIGINT and SIGHUP into a quit request on the GUI thread through a self-pipe. The
 * handler writes the signal number as one byte. A QSocketNotifier on the read end calls
 * OnSignalPending, which drains the pipe, runs beforeQuit and requests the quit. g_pipe is shared
 * by the whole process, so only the first instance installs handlers.
 */
#include "platform/signal_restore.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <utility>

#include "platform/quit_request.h"

namespace torvenik {
namespace {

constexpr std::array<int, 3> kQuitSignals{SIGTERM, SIGINT, SIGHUP};
constexpr int kSignalExitBase = 128;  // the shell's convention for "ended by a signal"

int g_pipe[2] = {-1, -1};
std::array<struct sigaction, kQuitSignals.size()> g_previous{};

// Async-signal-safe: one write, errno kept for the interrupted code.
void OnSignal(int signalNumber) {
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    // The write end is non-blocking, so a full pipe makes this fail instead of hanging the
    // handler, and the bytes already in the pipe still cause a quit.
    [[maybe_unused]] const ssize_t written = write(g_pipe[1], &byte, 1);
    errno = savedErrno;
}

void ClosePipe() {
    for (int& fd : g_pipe) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

}  // namespace

SignalRestore::SignalRestore(std::function<void()> beforeQuit)
    : beforeQuit_(std::move(beforeQuit)) {
    // This instance keeps notifier_ null, so Active() is false and its destructor does nothing.
    if (g_pipe[0] >= 0) return;  // another instance owns the signals
    if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return;
    }
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kQuitSignals.size(); ++i) {
        sigaction(kQuitSignals[i], &action, &g_previous[i]);
    }
    notifier_ = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { OnSignalPending(); });
}

SignalRestore::~SignalRestore() {
    if (notifier_ == nullptr) return;
    // The handlers are restored before the pipe closes, so a late signal never writes to a closed
    // descriptor.
    for (std::size_t i = 0; i < kQuitSignals.size(); ++i) {
        sigaction(kQuitSignals[i], &g_previous[i], nullptr);
    }
    notifier_.reset();
    ClosePipe();
}

void SignalRestore::OnSignalPending() {
    unsigned char first = 0;
    unsigned char byte = 0;
    bool any = false;
    // O_NONBLOCK makes read fail once the pipe is empty, which ends the loop.
    while (read(g_pipe[0], &byte, 1) == 1) {  // drain: several signals, one quit
        if (!any) first = byte;
        any = true;
    }
    if (!any) return;
    if (beforeQuit_) beforeQuit_();
    // SIGINT (2) and then SIGTERM (15) give 130, the first signal's code.
    RequestQuit(kSignalExitBase + first);
}

}  // namespace torvenik
