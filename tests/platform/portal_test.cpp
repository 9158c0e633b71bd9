// The portal path against a portal of our own (fake_portal) on a private D-Bus bus that this
// test starts: no session bus, no service activation, nothing of the user's desktop.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "platform/portal/desktop_picture.h"
#include "platform/portal/global_shortcut.h"
#include "platform/portal/portal_picture.h"
#include "platform/process/session_kind.h"

namespace torvenik {
namespace {

constexpr int kWaitMs = 10000;

// A bus of its own: only our two processes on it, and no .service files, so a name nobody
// owns stays absent (the session configuration would start the real portal).
class PrivateBus : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        const QString config = dir_.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream(&file)
            << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
               "1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig><type>session</type><listen>unix:dir="
            << dir_.path()
            << "</listen><policy context=\"default\"><allow send_destination=\"*\"/>"
               "<allow receive_sender=\"*\"/><allow own=\"*\"/></policy></busconfig>\n";
        file.close();
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                       QStringLiteral("--print-address")});
        ASSERT_TRUE(daemon_.waitForStarted(kWaitMs)) << "dbus-daemon is missing";
        while (!daemon_.canReadLine()) ASSERT_TRUE(daemon_.waitForReadyRead(kWaitMs));
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        bus_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address_, QStringLiteral("test-%1").arg(++connections_)));
        ASSERT_TRUE(bus_->isConnected()) << qPrintable(bus_->lastError().message());
    }
    void TearDown() override {
        if (portal_.state() != QProcess::NotRunning) {
            portal_.kill();
            portal_.waitForFinished(kWaitMs);
        }
        if (bus_) QDBusConnection::disconnectFromBus(bus_->name());
        daemon_.kill();
        daemon_.waitForFinished(kWaitMs);
    }

    void StartPortal(const QString& screenshot, bool shortcuts = false, int screenshotAfterMs = 0,
                     const QString& shortcutKind = QStringLiteral("yes"),
                     const QString& stored = QStringLiteral("none")) {
        portal_.start(
            QStringLiteral(FAKE_PORTAL_PATH),
            {QStringLiteral("--address"), address_, QStringLiteral("--screenshot"), screenshot,
             QStringLiteral("--screenshot-after"), QString::number(screenshotAfterMs),
             QStringLiteral("--shortcuts"), shortcuts ? shortcutKind : QStringLiteral("no"),
             QStringLiteral("--log"), LogPath(), QStringLiteral("--stored"), stored,
             QStringLiteral("--pictures"), PicturesFolder()});
        ASSERT_TRUE(portal_.waitForStarted(kWaitMs));
        while (!portal_.canReadLine()) ASSERT_TRUE(portal_.waitForReadyRead(kWaitMs));
        ASSERT_EQ(portal_.readLine().trimmed(), "ready");
    }
    QString LogPath() const { return dir_.filePath(QStringLiteral("portal.log")); }
    // The user's pictures folder as the portal and the source see it (not made here).
    QString PicturesFolder() const { return dir_.filePath(QStringLiteral("Pictures")); }
    QStringList PicturesKept() const {
        return QDir(PicturesFolder()).entryList(QDir::Files, QDir::Name);
    }
    QStringList Log() const {
        QFile file(LogPath());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // A picture no screen shows: four coloured quarters and a one-pixel mark.
    QString DrawPicture(QSize size, const QString& name = QStringLiteral("desk.png")) const {
        QImage picture(size, QImage::Format_RGB32);
        QPainter p(&picture);
        const int w = size.width() / 2, h = size.height() / 2;
        p.fillRect(0, 0, w, h, Qt::red);
        p.fillRect(w, 0, size.width() - w, h, Qt::green);
        p.fillRect(0, h, w, size.height() - h, Qt::blue);
        p.fillRect(w, h, size.width() - w, size.height() - h, Qt::yellow);
        p.end();
        picture.setPixel(3, 2, qRgb(1, 2, 3));
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(picture.save(path));
        return path;
    }

    struct Outcome {
        QImage picture;
        QString why;
        int answers = 0;
    };
    // One Take through the source, waiting for its answer (and a moment more for a second).
    Outcome TakeOnce(QSize device, int timeoutMs = kWaitMs) {
        std::unique_ptr<DesktopPictureSource> source = MakePortalPictureSource(
            *bus_, {.timeoutMs = timeoutMs, .deviceSize = [device] { return device; }});
        QSignalSpy taken(source.get(), &DesktopPictureSource::Taken);
        QSignalSpy failed(source.get(), &DesktopPictureSource::Failed);
        source->Take();
        source->Take();  // answered by the pending one only
        EXPECT_EQ(taken.count() + failed.count(), 0) << "never from inside Take";
        for (int waited = 0; taken.isEmpty() && failed.isEmpty() && waited < kWaitMs + timeoutMs;
             waited += 50)
            QTest::qWait(50);
        QTest::qWait(200);
        Outcome out;
        out.answers = static_cast<int>(taken.count() + failed.count());
        if (!taken.isEmpty()) out.picture = taken.first().first().value<QImage>();
        if (!failed.isEmpty()) out.why = failed.first().first().toString();
        return out;
    }

    QTemporaryDir dir_;
    QProcess daemon_, portal_;
    QString address_;
    std::unique_ptr<QDBusConnection> bus_;
    static inline int connections_ = 0;
};

TEST_F(PrivateBus, ScreenshotGivesThePortalsPictureAndAsksForNoDialog) {
    const QString file = DrawPicture({64, 48});
    StartPortal(QStringLiteral("ok:") + file);
    const Outcome out = TakeOnce({64, 48});
    ASSERT_FALSE(out.picture.isNull()) << qPrintable(out.why);
    EXPECT_EQ(out.answers, 1);
    EXPECT_EQ(out.picture.size(), QSize(64, 48));
    EXPECT_EQ(out.picture.pixel(3, 2), qRgb(1, 2, 3));
    EXPECT_EQ(out.picture.pixel(40, 30), QColor(Qt::yellow).rgb());
    EXPECT_TRUE(QFile::exists(file)) << "the portal's file is not ours to delete";
    const QStringList log = Log();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith(
        QStringLiteral("Screenshot parent=\"\" interactive=false token=torvenik")))
        << qPrintable(log[0]);
}

// Like KDE's portal, the fake keeps each picture in the pictures folder: the one made for
// the request is deleted once read; the user's own pictures, even named alike, stay.
TEST_F(PrivateBus, OnlyThePictureTheDesktopKeptForThisRequestIsDeleted) {
    ASSERT_TRUE(QDir().mkpath(PicturesFolder()));
    const QString older = PicturesFolder() + QStringLiteral("/Screenshot_20200101_090000.png");
    ASSERT_TRUE(QFile::copy(DrawPicture({64, 48}), older));
    const QString mine = PicturesFolder() + QStringLiteral("/holiday.png");
    ASSERT_TRUE(QFile::copy(DrawPicture({64, 48}), mine));
    const auto take = [&] {
        auto source =
            MakePortalPictureSource(*bus_, {.timeoutMs = kWaitMs,
                                            .deviceSize = [] { return QSize(64, 48); },
                                            .picturesFolder = [this] { return PicturesFolder(); }});
        QString why;
        const QImage picture = TakePictureAndWait(*source, kWaitMs, &why);
        EXPECT_EQ(picture.size(), QSize(64, 48)) << qPrintable(why);
        return picture;
    };
    // The portal answers a moment after the call, as a desktop does.
    StartPortal(QStringLiteral("kde:") + DrawPicture({64, 48}), false, 100);
    take();
    take();
    EXPECT_EQ(PicturesKept(), (QStringList{QStringLiteral("Screenshot_20200101_090000.png"),
                                           QStringLiteral("holiday.png")}));
    portal_.kill();
    portal_.waitForFinished(kWaitMs);
    // A picture the portal names but did not make for the request: the user's.
    for (const QString& file : {older, mine}) {
        StartPortal(QStringLiteral("ok:") + file);
        take();
        EXPECT_TRUE(QFile::exists(file)) << qPrintable(file);
        portal_.kill();
        portal_.waitForFinished(kWaitMs);
    }
}

// Without the pictures folder KDE's portal takes no picture: the source names the folder.
TEST_F(PrivateBus, AMissingPicturesFolderIsNamed) {
    StartPortal(QStringLiteral("kde:") + DrawPicture({64, 48}));
    auto source =
        MakePortalPictureSource(*bus_, {.timeoutMs = kWaitMs,
                                        .deviceSize = [] { return QSize(64, 48); },
                                        .picturesFolder = [this] { return PicturesFolder(); }});
    QString why;
    EXPECT_TRUE(TakePictureAndWait(*source, kWaitMs, &why).isNull());
    EXPECT_EQ(source->MissingPicturesFolder(), PicturesFolder()) << qPrintable(why);
    EXPECT_FALSE(source->PermissionRefused());
}

TEST_F(PrivateBus, APictureInCompositorPixelsIsScaledToTheXScreen) {
    // A 2x output: the portal's picture has twice the X screen's pixels each way.
    StartPortal(QStringLiteral("ok:") + DrawPicture({200, 100}));
    const Outcome out = TakeOnce({100, 50});
    ASSERT_FALSE(out.picture.isNull()) << qPrintable(out.why);
    EXPECT_EQ(out.picture.size(), QSize(100, 50));
    EXPECT_EQ(out.picture.pixel(10, 10), QColor(Qt::red).rgb());
    EXPECT_EQ(out.picture.pixel(90, 10), QColor(Qt::green).rgb());
    EXPECT_EQ(out.picture.pixel(10, 40), QColor(Qt::blue).rgb());
    EXPECT_EQ(out.picture.pixel(90, 40), QColor(Qt::yellow).rgb());
}

TEST_F(PrivateBus, EveryFailureEndsInOneFailedThatSaysWhy) {
    struct Case {
        const char* portal;  // nullptr: no portal on the bus
        int timeoutMs;
        const char* mentions;
    };
    const Case cases[] = {
        {nullptr, kWaitMs, "refused"},      // nobody owns the portal's name
        {"cancel", kWaitMs, "cancelled"},   // the user said no
        {"silent", 300, "did not answer"},  // a dialog nobody answers
        {"uri:file:///nowhere/desk.png", kWaitMs, "/nowhere/desk.png"},  // unreadable
        {"uri:https://example.invalid/desk.png", kWaitMs, "no picture file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.portal ? c.portal : "(no portal)");
        if (c.portal) StartPortal(QString::fromLatin1(c.portal));
        const Outcome out = TakeOnce({64, 48}, c.timeoutMs);
        EXPECT_TRUE(out.picture.isNull());
        EXPECT_EQ(out.answers, 1);
        EXPECT_TRUE(out.why.contains(QLatin1String(c.mentions))) << qPrintable(out.why);
        EXPECT_FALSE(out.why.contains(QLatin1Char('\n')));
        if (c.portal) {
            portal_.kill();
            portal_.waitForFinished(kWaitMs);
        }
    }
}

// The screens bound the picture: a file larger than a picture of them can need is refused
// unread past that size (one of 2 GiB or more once crashed the program), and a picture
// that claims more pixels than they can show is refused before it is decoded.
TEST_F(PrivateBus, APictureBeyondWhatTheScreensCanNeedIsRefused) {
    const QSize screen(64, 48);  // pictures of up to 4 x 4 times these pixels are taken
    const auto with_tail = [&](qint64 size) {
        const QString path = DrawPicture(screen, QStringLiteral("tail.png"));
        QFile file(path);
        EXPECT_TRUE(file.resize(size));  // zero bytes after the picture's end, sparse
        return path;
    };
    struct Case {
        const char* what;
        std::function<QString()> file;
        const char* mentions;  // nullptr: taken
    };
    const Case cases[] = {
        {"four screens' pixels each way", [&] { return DrawPicture(screen * 4); }, nullptr},
        {"one pixel wider",
         [&] {
             return DrawPicture({64 * 4 + 1, 48});
         },
         "257 x 48 pixels"},
        {"a picture with 8 MB after its end", [&] { return with_tail(8 << 20); }, "larger than"},
        {"a file of 2 GiB", [&] { return with_tail(qint64{1} << 31); }, "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartPortal(QStringLiteral("ok:") + c.file());
        const Outcome out = TakeOnce(screen);
        EXPECT_EQ(out.answers, 1);
        if (c.mentions) {
            EXPECT_TRUE(out.picture.isNull());
            EXPECT_TRUE(out.why.contains(QLatin1String(c.mentions))) << qPrintable(out.why);
        } else {
            EXPECT_EQ(out.picture.size(), screen) << qPrintable(out.why);
        }
        portal_.kill();
        portal_.waitForFinished(kWaitMs);
    }
}

TEST_F(PrivateBus, TheWaitingTakeReturnsThePictureOrWhy) {
    StartPortal(QStringLiteral("ok:") + DrawPicture({64, 48}));
    auto source = MakePortalPictureSource(
        *bus_, {.timeoutMs = kWaitMs, .deviceSize = [] { return QSize(64, 48); }});
    QString why;
    const QImage picture = TakePictureAndWait(*source, kWaitMs, &why);
    EXPECT_EQ(picture.size(), QSize(64, 48)) << qPrintable(why);

    auto silent = MakePortalPictureSource(
        *bus_, {.timeoutMs = kWaitMs, .deviceSize = [] { return QSize(64, 48); }});
    portal_.kill();
    portal_.waitForFinished(kWaitMs);
    StartPortal(QStringLiteral("silent"));
    EXPECT_TRUE(TakePictureAndWait(*silent, 300, &why).isNull());
    EXPECT_FALSE(why.isEmpty());
}

TEST_F(PrivateBus, TheShortcutIsBoundAndOnlyOurPressStartsTheFrozenMode) {
    StartPortal(QStringLiteral("cancel"), true);
    FrozenModeShortcut shortcut(*bus_, kWaitMs);
    QSignalSpy bound(&shortcut, &FrozenModeShortcut::Bound);
    QSignalSpy unavailable(&shortcut, &FrozenModeShortcut::Unavailable);
    QSignalSpy pressed(&shortcut, &FrozenModeShortcut::FrozenModeRequested);
    shortcut.Bind();
    ASSERT_TRUE(bound.wait(kWaitMs)) << qPrintable(unavailable.value(0).value(0).toString());
    EXPECT_EQ(bound.first().first().toString(), QStringLiteral("Super+Alt+M"));
    EXPECT_TRUE(shortcut.IsBound());
    // The portal presses the shortcut in another session, then in ours.
    ASSERT_TRUE(pressed.wait(kWaitMs));
    QTest::qWait(200);
    EXPECT_EQ(pressed.count(), 1);
    const QStringList log = Log();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0], QStringLiteral("CreateSession"));
    EXPECT_EQ(log[1],
              QStringLiteral("BindShortcuts session_ok=1 %1[%2|%3]")
                  .arg(QLatin1String(kFrozenModeShortcutId), QString::fromUtf8(kFrozenModeCommand),
                       QLatin1String(kFrozenModePreferredTrigger)));
}

// Plasma 5.27 binds only the shortcuts CreateSession names; its BindShortcuts binds none.
TEST_F(PrivateBus, APlasmaLikePortalBindsTheShortcutNamedAtTheSessionsCreation) {
    StartPortal(QStringLiteral("cancel"), true, 0, QStringLiteral("kde"));
    FrozenModeShortcut shortcut(*bus_, kWaitMs);
    QSignalSpy bound(&shortcut, &FrozenModeShortcut::Bound);
    QSignalSpy unavailable(&shortcut, &FrozenModeShortcut::Unavailable);
    QSignalSpy pressed(&shortcut, &FrozenModeShortcut::FrozenModeRequested);
    shortcut.Bind();
    ASSERT_TRUE(bound.wait(kWaitMs)) << qPrintable(unavailable.value(0).value(0).toString());
    EXPECT_EQ(bound.first().first().toString(), QStringLiteral("Super+Alt+M"));
    ASSERT_TRUE(pressed.wait(kWaitMs));
    QTest::qWait(200);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_TRUE(unavailable.isEmpty());
    EXPECT_EQ(Log(), QStringList{QStringLiteral("CreateSession %1[%2|%3]")
                                     .arg(QLatin1String(kFrozenModeShortcutId),
                                          QString::fromUtf8(kFrozenModeCommand),
                                          QLatin1String(kFrozenModePreferredTrigger))});
}

// A desktop that asks the user first (GNOME, once) answers late: the source says it is
// asking, waits as long as the portal does, and tells a refusal from other failures.
TEST_F(PrivateBus, ALateAnswerIsWaitedForAndARefusalAfterAskingIsTold) {
    const struct Case {
        const char* answer;
        int afterMs;
        bool asking, taken, refused;
        int cancelAfterMs = -1;  // the user stops waiting
        bool overdue = false;    // told that the desktop may have stopped waiting
    } cases[] = {
        {"ok", 1200, true, true, false},        // allowed after a while
        {"ended", 1200, true, false, true},     // the desktop gave up waiting for the user
        {"cancel", 1200, true, false, true},    // the user said no
        {"ended", 0, false, false, false},      // no dialog: the portal itself failed
        {"silent", 0, true, false, true, 600},  // a desktop that never answers
        // one that gave up its dialog without a word (GNOME 43)
        {"silent", 0, true, false, true, 2000, true},
    };
    const QString file = DrawPicture({64, 48});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.answer) + " after " + std::to_string(c.afterMs));
        StartPortal(std::string(c.answer) == "ok" ? QStringLiteral("ok:") + file
                                                  : QString::fromLatin1(c.answer),
                    false, c.afterMs);
        auto source = MakePortalPictureSource(*bus_, {.askingAfterMs = 300,
                                                      .askingOverdueAfterMs = 1500,
                                                      .deviceSize = [] { return QSize(64, 48); }});
        QSignalSpy asking(source.get(), &DesktopPictureSource::Asking);
        QSignalSpy overdue(source.get(), &DesktopPictureSource::AskingOverdue);
        QSignalSpy taken(source.get(), &DesktopPictureSource::Taken);
        QSignalSpy failed(source.get(), &DesktopPictureSource::Failed);
        source->Take();
        if (c.cancelAfterMs >= 0)
            QTimer::singleShot(c.cancelAfterMs, source.get(), &DesktopPictureSource::Cancel);
        for (int waited = 0; taken.isEmpty() && failed.isEmpty() && waited < kWaitMs; waited += 50)
            QTest::qWait(50);
        EXPECT_EQ(asking.count(), c.asking ? 1 : 0);
        EXPECT_EQ(overdue.count(), c.overdue ? 1 : 0);
        EXPECT_EQ(taken.count(), c.taken ? 1 : 0);
        EXPECT_EQ(failed.count(), c.taken ? 0 : 1);
        EXPECT_EQ(source->PermissionRefused(), c.refused);
        portal_.kill();
        portal_.waitForFinished(kWaitMs);
    }
}

// GNOME stores a Deny and from then on refuses at once: only a refusal with a "no" in the
// desktop's permission store is a remembered one, and forgetting it empties that entry.
TEST_F(PrivateBus, ARefusalTheDesktopRemembersIsToldAndCanBeForgotten) {
    const struct Case {
        const char* answer;
        const char* stored;
        bool remembered;
    } cases[] = {
        {"ended", "no", true},     // refused at once for the stored Deny
        {"cancel", "no", true},    // a desktop that calls it a cancel
        {"ended", "none", false},  // nothing stored: the portal failed otherwise
        {"ended", "yes", false},   // allowed, yet no picture: not a refusal to forget
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.answer) + " stored " + c.stored);
        QFile::remove(LogPath());
        StartPortal(QString::fromLatin1(c.answer), false, 0, QStringLiteral("yes"),
                    QString::fromLatin1(c.stored));
        auto source = MakePortalPictureSource(*bus_, {.deviceSize = [] { return QSize(8, 8); }});
        QSignalSpy failed(source.get(), &DesktopPictureSource::Failed);
        source->Take();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !failed.isEmpty(); }, kWaitMs));
        EXPECT_EQ(source->RefusalRemembered(), c.remembered);
        if (c.remembered) {
            QString why;
            EXPECT_TRUE(source->ForgetRefusal(&why)) << qPrintable(why);
            EXPECT_TRUE(
                Log().contains(QStringLiteral("DeletePermission screenshot screenshot  app=\"\"")))
                << qPrintable(Log().join(QLatin1Char('\n')));
            source->Take();  // refused again, but no longer for a remembered "no"
            ASSERT_TRUE(QTest::qWaitFor([&] { return failed.count() == 2; }, kWaitMs));
            EXPECT_FALSE(source->RefusalRemembered());
        }
        portal_.kill();
        portal_.waitForFinished(kWaitMs);
    }
}

TEST_F(PrivateBus, ADesktopWithoutGlobalShortcutsLeavesTheShortcutUnavailable) {
    StartPortal(QStringLiteral("cancel"), false);
    FrozenModeShortcut shortcut(*bus_, kWaitMs);
    QSignalSpy bound(&shortcut, &FrozenModeShortcut::Bound);
    QSignalSpy unavailable(&shortcut, &FrozenModeShortcut::Unavailable);
    shortcut.Bind();
    ASSERT_TRUE(unavailable.wait(kWaitMs));
    EXPECT_TRUE(unavailable.first().first().toString().contains(QLatin1String("CreateSession")));
    EXPECT_TRUE(bound.isEmpty());
    EXPECT_FALSE(shortcut.IsBound());
}

}  // namespace
}  // namespace torvenik

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
