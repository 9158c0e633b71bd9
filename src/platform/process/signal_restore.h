#pragma once

#include <functional>
#include <memory>
#include <thread>

class QSocketNotifier;

namespace torvenik {

// Turns SIGTERM, SIGINT and SIGHUP into an orderly end of the program. The
// handler only writes the signal number into a pipe; on the GUI thread the
// pipe's notifier then runs beforeQuit (where the pointer is put back: X calls
// are not allowed inside a signal handler) and asks for the end of the program
// (RequestQuit) with exit code 128 + the signal number: every running event loop
// is left, open dialogs included, and a signal handled before the loop runs ends
// it as soon as it starts.
// A watchdog thread learns of the signal too: when the GUI thread has not ended
// the program within a few seconds (blocked in a call, a settings write that
// hangs), it puts the pointer back over its own X connection and ends the
// process with the same exit code.
// SIGPIPE gets a handler that does nothing: a write to an X server that went away fails
// with EPIPE, the toolkit ends the program through exit() and the settings are written.
// One instance at a time; its destructor puts the previous handlers back.
class SignalRestore {
  public:
    explicit SignalRestore(std::function<void()> beforeQuit);
    ~SignalRestore();
    SignalRestore(const SignalRestore&) = delete;
    SignalRestore& operator=(const SignalRestore&) = delete;

    // False when the pipe or the handlers could not be set up (signals then end
    // the program the usual way).
    bool Active() const { return notifier_ != nullptr; }

  private:
    void OnSignalPending();

    std::function<void()> beforeQuit_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::thread watchdog_;
};

}  // namespace torvenik
