// Folders, opening through the desktop, the number style and the clock.
#include <gtest/gtest.h>
#include <time.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QObject>
#include <QTemporaryDir>
#include <QUrl>
#include <QValidator>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/desktop/desktop_open.h"
#include "url_catcher.h"
#include "platform/process/ms_clock.h"
#include "windows/number_style.h"
#include "platform/files/user_folders.h"

namespace torvenik {
namespace {

using testing::UrlCatcher;

class DesktopOpenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(scheme, &catcher, "open");
    }
    void TearDown() override {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    UrlCatcher catcher;
};

TEST_F(DesktopOpenTest, AddressesAndFilesBecomeTheRightUrls) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString mapFile = dir.filePath("地図 北区.png");
    QFile f(mapFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString savedCwd = QDir::currentPath();
    QDir::setCurrent(dir.path());

    struct Case {
        QString given;
        QUrl expected;
    } cases[] = {
        {"https://maps.example.jp/?ll=35.6,139.7&z=15",
         QUrl("https://maps.example.jp/?ll=35.6,139.7&z=15")},
        {"  http://www.example.jp/  ", QUrl("http://www.example.jp/")},
        {"www.example.jp", QUrl("http://www.example.jp")},
        {mapFile, QUrl::fromLocalFile(mapFile)},
        {"地図 北区.png", QUrl::fromLocalFile(mapFile)},  // relative, existing
        {"/no/such/map.png", QUrl::fromLocalFile("/no/such/map.png")},
        {"~/map.png", QUrl::fromLocalFile(QDir::homePath() + "/map.png")},
    };
    for (const Case& c : cases) {
        catcher.urls.clear();
        EXPECT_TRUE(OpenWithDesktop(c.given)) << c.given.toStdString();
        ASSERT_EQ(catcher.urls.size(), 1) << c.given.toStdString();
        EXPECT_EQ(catcher.urls[0], c.expected)
            << c.given.toStdString() << " -> " << catcher.urls[0].toString().toStdString();
    }
    QDir::setCurrent(savedCwd);

    catcher.urls.clear();
    EXPECT_FALSE(OpenWithDesktop(""));
    EXPECT_FALSE(OpenWithDesktop("   "));
    EXPECT_TRUE(catcher.urls.isEmpty());
}

TEST(UserFoldersTest, DataFolderFollowsTheXdgDocumentsFolder) {
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    QFile dirs(config.filePath("user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/書類\"\n");
    dirs.close();
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());

    const std::string documents = (QDir::homePath() + "/書類").toStdString();
    EXPECT_EQ(DocumentsFolder(), documents);
    EXPECT_EQ(DataFolderPath(), documents + "/Quenmoor/PelvaroData");

    if (savedConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", savedConfig);
}

TEST(UserFoldersTest, ProgramFolderIsTheExecutablesFolderWithSlash) {
    const auto exe = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(ProgramFolderPath(), exe.parent_path().string() + "/");
}

TEST(NumberStyleTest, TakesOnlyAsciiDigitsAndAlignsRight) {
    QLineEdit edit;
    SetNumberStyle(&edit);
    EXPECT_TRUE(edit.alignment() & Qt::AlignRight);
    ASSERT_NE(edit.validator(), nullptr);
    struct Case {
        QString text;
        bool accepted;
    } cases[] = {
        {"", true},     {"0", true},    {"0125", true}, {"12a", false},
        {"-1", false},  {"1.5", false}, {" 1", false},  {"１２", false},  // full-width digits
        {"1e3", false},
    };
    for (Case c : cases) {
        int pos = 0;
        EXPECT_EQ(edit.validator()->validate(c.text, pos) == QValidator::Acceptable, c.accepted)
            << c.text.toStdString();
    }
    // Typed text is filtered by it.
    edit.clear();
    for (QChar ch : QString("4x2-")) edit.insert(ch);
    EXPECT_EQ(edit.text(), "42");
}

TEST(MsClockTest, CountsMillisecondsOfTheMonotonicClock) {
    const auto monotonicMs = [] {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u +
                                     static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
    };
    const uint32_t before = monotonicMs();
    const uint32_t t0 = timeGetTime();
    const uint32_t after = monotonicMs();
    // Same origin and unit as the kernel's monotonic clock, low 32 bits (wrapping).
    EXPECT_LE(static_cast<uint32_t>(t0 - before), static_cast<uint32_t>(after - before) + 1u);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    EXPECT_GE(static_cast<uint32_t>(timeGetTime() - t0), 120u);
}

}  // namespace
}  // namespace torvenik

