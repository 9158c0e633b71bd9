#include "platform/process/signal_restore.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <optional>
#include <utility>

#include "platform/process/quit_request.h"
#include "platform/x11/system_cursor.h"

namespace torvenik {
namespace {

constexpr std::array<int, 3> kQuitSignals{SIGTERM, SIGINT, SIGHUP};
constexpr int kSignalExitBase = 128;  // the shell's convention for "ended by a signal"

// The GUI thread's orderly end (pointer, settings, windows) gets this long; past it the
// watchdog puts the pointer back itself and ends the process.
constexpr std::chrono::milliseconds kOrderlyEnd{3000};
// The watchdog's own pointer restore gets this long before the kernel ends the process
// (an X server that no longer answers).
constexpr unsigned kWatchdogRestoreSeconds = 2;
constexpr unsigned char kStopWatchdog = 0;  // no signal has the number 0

Display* g_display = nullptr;  // for the watchdog's restore, found on the GUI thread
int g_pipe[2] = {-1, -1};      // to the GUI thread's notifier
int g_watch[2] = {-1, -1};     // to the watchdog thread
std::array<struct sigaction, kQuitSignals.size()> g_previous{};
struct sigaction g_previousPipe = {};

// A write to an X server that went away must fail with EPIPE, so that the toolkit sees the
// broken connection and ends the program through exit() (which writes the settings); by
// default SIGPIPE would kill the process first. A handler, not SIG_IGN: programs started
// from here get the default action back at exec.
void OnBrokenPipe(int) {}

// Async-signal-safe: two writes, errno kept for the interrupted code.
void OnSignal(int signalNumber) {
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] ssize_t written = write(g_pipe[1], &byte, 1);
    written = write(g_watch[1], &byte, 1);
    errno = savedErrno;
}

void ClosePipe(int (&fds)[2]) {
    for (int& fd : fds) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

// One byte from the watchdog's pipe, waiting until the steady clock reaches deadline
// (std::nullopt: for ever). -1 when the time ran out.
int NextByte(std::optional<std::chrono::steady_clock::time_point> deadline) {
    pollfd in{g_watch[0], POLLIN, 0};
    for (;;) {
        int timeoutMs = -1;
        if (deadline) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                *deadline - std::chrono::steady_clock::now());
            timeoutMs = static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
        }
        const int ready = poll(&in, 1, timeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return -1;
        unsigned char byte = 0;
        if (read(g_watch[0], &byte, 1) == 1) return byte;
    }
}

// The watchdog: a quit signal must end the program even when the GUI thread is blocked
// (in a system call, in a slow settings write, on an X server that stopped answering) and
// never reads its pipe. It touches no Qt object; the pointer is put back over the
// platform's X connection, whose lock libX11 keeps, within a time the alarm bounds.
void Watch() {
    // Quit signals go to the other threads: this one only waits.
    sigset_t quit;
    sigemptyset(&quit);
    for (int s : kQuitSignals) sigaddset(&quit, s);
    pthread_sigmask(SIG_BLOCK, &quit, nullptr);
    const int first = NextByte(std::nullopt);
    if (first <= kStopWatchdog) return;
    // Counted from the first signal: further signals do not extend the time.
    const auto deadline = std::chrono::steady_clock::now() + kOrderlyEnd;
    for (;;) {
        const int next = NextByte(deadline);
        if (next == kStopWatchdog) return;  // the orderly end got this far
        if (next < 0) break;
    }
    alarm(kWatchdogRestoreSeconds);
    SystemCursor::RestoreFromAnotherThread(g_display);
    _exit(kSignalExitBase + first);
}

}  // namespace

SignalRestore::SignalRestore(std::function<void()> beforeQuit)
    : beforeQuit_(std::move(beforeQuit)) {
    if (g_pipe[0] >= 0) return;  // another instance owns the signals
    if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return;
    }
    if (pipe2(g_watch, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_watch[0] = g_watch[1] = -1;
        ClosePipe(g_pipe);
        return;
    }
    g_display = SystemCursor::ConnectionForAnotherThread();
    watchdog_ = std::thread(Watch);
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kQuitSignals.size(); ++i) {
        sigaction(kQuitSignals[i], &action, &g_previous[i]);
    }
    struct sigaction brokenPipe = {};
    brokenPipe.sa_handler = OnBrokenPipe;
    sigemptyset(&brokenPipe.sa_mask);
    brokenPipe.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &brokenPipe, &g_previousPipe);
    notifier_ = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { OnSignalPending(); });
}

SignalRestore::~SignalRestore() {
    if (notifier_ == nullptr) return;
    for (std::size_t i = 0; i < kQuitSignals.size(); ++i) {
        sigaction(kQuitSignals[i], &g_previous[i], nullptr);
    }
    sigaction(SIGPIPE, &g_previousPipe, nullptr);
    notifier_.reset();
    [[maybe_unused]] const ssize_t written = write(g_watch[1], &kStopWatchdog, 1);
    watchdog_.join();
    ClosePipe(g_pipe);
    ClosePipe(g_watch);
}

void SignalRestore::OnSignalPending() {
    unsigned char first = 0;
    unsigned char byte = 0;
    bool any = false;
    while (read(g_pipe[0], &byte, 1) == 1) {  // drain: several signals, one quit
        if (!any) first = byte;
        any = true;
    }
    if (!any) return;
    if (beforeQuit_) beforeQuit_();
    RequestQuit(kSignalExitBase + first);
}

}  // namespace torvenik
