#include "platform/process/signal_restore.h"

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

struct SignalCase {
    int signalNumber;
    bool insideNestedLoop;  // as when a modal dialog is open
};

void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << sigabbrev_np(c.signalNumber) << (c.insideNestedLoop ? " in a dialog" : "");
}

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
                                           SignalCase{SIGHUP, false}, SignalCase{SIGTERM, true}),
                         [](const ::testing::TestParamInfo<SignalCase>& param) {
                             return std::string(sigabbrev_np(param.param.signalNumber)) +
                                    (param.param.insideNestedLoop ? "_InDialog" : "");
                         });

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
