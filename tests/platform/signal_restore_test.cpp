/*
 * Checks that a SignalRestore guard runs its restore callback exactly once when a quit signal
 * arrives, and that RunUntilQuit then returns 128 plus the signal number. Each case pairs a signal
 * with a Moment: raised in the main loop, inside a nested loop, or before any loop runs. A timer
 * exits the loop with -1 after five seconds, so a signal that is never handled fails the case
 * instead of hanging it. A second test checks that SIGTERM's handler after the guard's scope is
 * the one it had before.
 */
#include "platform/process/signal_restore.h"
#include "platform/process/quit_request.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <csignal>
#include <cstring>
#include <string>

namespace torvenik {
namespace {

constexpr int kGiveUpMs = 5000;  // a failing case ends with -1 instead of hanging

// Where the program is when the signal is handled.
enum class Moment {
    InLoop,
    InDialog,    // a nested loop, as when a modal dialog is open
    BeforeLoop,  // pending events handled while the windows start, before the loop runs
};

struct SignalCase {
    int signalNumber;
    Moment moment;
};

// Gives the suffix used both by PrintTo and by the test-name generator; InLoop adds none, so
// SIGTERM in the loop is named "SIGTERM" and in a dialog "SIGTERM_InDialog".
std::string MomentName(Moment m) {
    switch (m) {
        case Moment::InLoop:
            return "";
        case Moment::InDialog:
            return "_InDialog";
        case Moment::BeforeLoop:
            return "_BeforeLoop";
    }
    // Reached only for a value outside the enum, so that every path returns.
    return "";
}

void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << sigabbrev_np(c.signalNumber) << MomentName(c.moment);
}

class SignalRestoreTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(SignalRestoreTest, RunsTheRestoreOnceAndLeavesEveryEventLoop) {
    const SignalCase c = GetParam();
    int restores = 0;
    bool nestedLoopLeft = false;
    {
        SignalRestore guard([&restores] { ++restores; });
        ASSERT_TRUE(guard.Active());
        if (c.moment == Moment::BeforeLoop) {
            std::raise(c.signalNumber);
            // The handling must show while pending events are processed, before the loop below
            // ever runs.
            QCoreApplication::processEvents();
            EXPECT_EQ(restores, 1) << "the signal was not handled before the loop";
        }
        QTimer::singleShot(0, [&] {
            if (c.moment == Moment::InDialog) {
                QEventLoop dialogLoop;
                // Raised from a timer inside dialogLoop, so the signal arrives while the nested
                // exec runs; nestedLoopLeft turns true only if that exec returns.
                QTimer::singleShot(0, [&] { std::raise(c.signalNumber); });
                dialogLoop.exec();
                nestedLoopLeft = true;
            } else if (c.moment == Moment::InLoop) {
                std::raise(c.signalNumber);
            }
        });
        QTimer::singleShot(kGiveUpMs, [] { QCoreApplication::exit(-1); });
        // SIGTERM (15) must give 143; the give-up timer's -1 never matches.
        EXPECT_EQ(RunUntilQuit(), 128 + c.signalNumber);
    }
    // Checked after the guard is destroyed, so its destruction must not run the restore a second
    // time.
    EXPECT_EQ(restores, 1);
    EXPECT_EQ(nestedLoopLeft, c.moment == Moment::InDialog);
}

INSTANTIATE_TEST_SUITE_P(
    QuitSignals, SignalRestoreTest,
    ::testing::Values(SignalCase{SIGTERM, Moment::InLoop}, SignalCase{SIGINT, Moment::InLoop},
                      SignalCase{SIGHUP, Moment::InLoop}, SignalCase{SIGTERM, Moment::InDialog},
                      SignalCase{SIGTERM, Moment::BeforeLoop},
                      SignalCase{SIGINT, Moment::BeforeLoop}),
    [](const ::testing::TestParamInfo<SignalCase>& param) {
        return std::string(sigabbrev_np(param.param.signalNumber)) + MomentName(param.param.moment);
    });

TEST(SignalRestore, PutsThePreviousHandlerBack) {
    struct sigaction before = {};
    sigaction(SIGTERM, nullptr, &before);
    {
        SignalRestore guard([] {});
    }
    struct sigaction after = {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
}  // namespace torvenik
