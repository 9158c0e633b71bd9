#include "platform/signal_restore.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <csignal>

namespace torvenik {
namespace {

constexpr int kGiveUpMs = 5000;  // a failing case ends with -1 instead of hanging

struct SignalCase {
    int signalNumber;
    bool insideNestedLoop;  // as when a modal dialog is open
};

class SignalRestoreTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(SignalRestoreTest, RunsTheRestoreOnceAndLeavesEveryEventLoop) {
    const SignalCase c = GetParam();
    int restores = 0;
    bool nestedLoopLeft = false;
    {
        SignalRestore guard([&restores] { ++restores; });
        ASSERT_TRUE(guard.Active());
        QTimer::singleShot(0, [&] {
            if (c.insideNestedLoop) {
                QEventLoop dialogLoop;
                QTimer::singleShot(0, [&] { std::raise(c.signalNumber); });
                dialogLoop.exec();
                nestedLoopLeft = true;
            } else {
                std::raise(c.signalNumber);
            }
        });
        QTimer::singleShot(kGiveUpMs, [] { QCoreApplication::exit(-1); });
        EXPECT_EQ(QCoreApplication::exec(), 128 + c.signalNumber);
    }
    EXPECT_EQ(restores, 1);
    EXPECT_EQ(nestedLoopLeft, c.insideNestedLoop);
}

INSTANTIATE_TEST_SUITE_P(QuitSignals, SignalRestoreTest,
                         ::testing::Values(SignalCase{SIGTERM, false}, SignalCase{SIGINT, false},
                                           SignalCase{SIGHUP, false}, SignalCase{SIGTERM, true}));

TEST(SignalRestore, PutsThePreviousHandlerBack) {
    struct sigaction before {};
    sigaction(SIGTERM, nullptr, &before);
    {
        SignalRestore guard([] {});
    }
    struct sigaction after {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
}  // namespace torvenik
