// The frozen-mode request between two copies: only the one request word from our own user
// starts anything, and `torvenik --freeze`'s sender knows whether the running copy took it.
#include <sys/stat.h>

#include <QCoreApplication>
#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/process/freeze_request.h"

namespace torvenik {
namespace {

constexpr int kWaitMs = 5000;

class FreezeRequestTest : public ::testing::Test {
  protected:
    int argc_ = 1;
    char name_[8] = "test";
    char* argv_[2] = {name_, nullptr};
    QCoreApplication app_{argc_, argv_};
    QTemporaryDir base_;
    QString folder_ = base_.path() + QStringLiteral("/torvenik");

    // Runs SendFreezeRequest on another thread (it blocks) while this one serves.
    bool SendWhileServing(QString* why, int timeout_ms) {
        std::atomic<bool> done = false;
        bool sent = false;
        std::thread sender([&] {
            sent = SendFreezeRequest(why, timeout_ms, folder_);
            done = true;
        });
        const bool finished = QTest::qWaitFor([&] { return done.load(); }, timeout_ms + kWaitMs);
        sender.join();
        EXPECT_TRUE(finished);
        return sent;
    }
};

TEST_F(FreezeRequestTest, SenderReachesTheListeningCopyOnce) {
    FreezeRequestServer server;
    QString why;
    ASSERT_TRUE(server.Listen(&why, folder_)) << why.toStdString();
    QSignalSpy requests(&server, &FreezeRequestServer::FreezeRequested);
    EXPECT_TRUE(SendWhileServing(&why, kWaitMs)) << why.toStdString();
    EXPECT_EQ(requests.count(), 1);
    // The folder and the socket are this user's alone.
    EXPECT_EQ(
        QFile::permissions(folder_) & (QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                       QFile::ExeOther | QFile::WriteGroup | QFile::WriteOther),
        QFile::Permissions());
}

TEST_F(FreezeRequestTest, OnlyTheRequestWordStartsAnything) {
    FreezeRequestServer server;
    QString why;
    ASSERT_TRUE(server.Listen(&why, folder_)) << why.toStdString();
    QSignalSpy requests(&server, &FreezeRequestServer::FreezeRequested);
    struct Case {
        QByteArray sent;
        int requests;
    } const cases[] = {
        {"freeze\n", 1},          {"Freeze\n", 0},
        {"freeze;rm -rf ~\n", 0},  // the word, then more: the first bytes are not enough
        {"quit\n\n\n", 0},        {"freeze", 0},  // never finished: dropped after a while
    };
    for (const Case& c : cases) {
        requests.clear();
        QLocalSocket peer;
        peer.connectToServer(folder_ + QStringLiteral("/freeze.socket"));
        ASSERT_TRUE(peer.waitForConnected(kWaitMs)) << peer.errorString().toStdString();
        peer.write(c.sent);
        peer.flush();
        // Every peer is sent away: after the answer to the word, or at once otherwise.
        EXPECT_TRUE(QTest::qWaitFor([&] { return peer.state() == QLocalSocket::UnconnectedState; },
                                    kWaitMs))
            << c.sent.toStdString();
        EXPECT_EQ(requests.count(), c.requests) << c.sent.toStdString();
    }
}

TEST_F(FreezeRequestTest, NoRunningCopyOrAnOpenFolderIsAFailure) {
    QString why;
    EXPECT_FALSE(SendWhileServing(&why, 300));
    EXPECT_FALSE(why.isEmpty());

    // A folder others may enter is used neither to listen nor to send.
    ASSERT_EQ(::chmod(QFile::encodeName(folder_).constData(), 0755), 0);
    FreezeRequestServer server;
    why.clear();
    EXPECT_FALSE(server.Listen(&why, folder_));
    EXPECT_TRUE(why.contains(QStringLiteral("others may enter"))) << why.toStdString();
    why.clear();
    EXPECT_FALSE(SendFreezeRequest(&why, 300, folder_));
    EXPECT_TRUE(why.contains(QStringLiteral("others may enter"))) << why.toStdString();
}

}  // namespace
}  // namespace torvenik
