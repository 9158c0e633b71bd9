// Errors escaping a handler are dropped for the user but named on standard error.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <stdexcept>
#include <string>

#include "windows/ignore_exception.h"

namespace torvenik {
namespace {

// Sets done before throwing, so the test can check that work done before an exception stays. This
// function's name is one of the strings the captured message must contain.
void HandlerThatFailsHalfway(int& done) {
    IgnoreException([&] {
        done = 1;
        throw std::runtime_error("the results file vanished");
    });
}

TEST(DroppedError, HandlerEndsKeepsItsWorkAndNamesTheErrorAndWhere) {
    int done = 0;
    // Capture starts before both calls so one string holds both dropped errors.
    testing::internal::CaptureStderr();
    HandlerThatFailsHalfway(done);
    // An int carries no what() text, so the test expects the message to say there was no
    // std::exception.
    IgnoreException([] { throw 42; });
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(done, 1) << "what the handler did before the error stays";
    EXPECT_NE(err.find("error dropped in"), std::string::npos) << err;
    EXPECT_NE(err.find("HandlerThatFailsHalfway"), std::string::npos) << err;
    EXPECT_NE(err.find("the results file vanished"), std::string::npos) << err;
    EXPECT_NE(err.find("no std::exception"), std::string::npos) << err;
}

class ThrowingReceiver : public QObject {
  public:
    // Throws from every event, so sending it one checks what the application does with an
    // exception leaving an event handler.
    bool event(QEvent*) override { throw std::logic_error("bad row"); }
};

TEST(DroppedError, ApplicationDropsAnErrorEscapingAnEventAndNamesTheReceiver) {
    ThrowingReceiver receiver;
    QEvent event(QEvent::User);
    testing::internal::CaptureStderr();
    const bool handled = QCoreApplication::sendEvent(&receiver, &event);
    const std::string err = testing::internal::GetCapturedStderr();
    // The event counts as not handled, and standard error names the receiver's class and the error
    // text.
    EXPECT_FALSE(handled);
    EXPECT_NE(err.find("QObject"), std::string::npos) << err;
    EXPECT_NE(err.find("bad row"), std::string::npos) << err;
}

}  // namespace
}  // namespace torvenik
