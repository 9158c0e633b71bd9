// Folders, the number style and the clock.
#include <gtest/gtest.h>
#include <time.h>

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

#include "platform/files/user_folders.h"
#include "platform/process/ms_clock.h"
#include "windows/number_style.h"

namespace torvenik {
namespace {

// A user-dirs.dirs in a temporary config folder names the documents folder as $HOME/書類. With
// XDG_CONFIG_HOME pointed at that folder, DocumentsFolder must read the file and expand $HOME to
// the home path, and the data folder is expected two levels below it.
TEST(UserFoldersTest, DataFolderFollowsTheXdgDocumentsFolder) {
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    QFile dirs(config.filePath("user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/書類\"\n");
    dirs.close();
    // Saved so that later tests see the environment as before. A null value means the variable was
    // unset, which the end of the test tells apart from an empty one.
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
    // /proc/self/exe is the kernel's link to the running executable, so its parent is the folder
    // the program was started from.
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
    // QValidator::validate takes the text and the cursor position by non-const reference, so each
    // case is copied before it is passed in.
    for (Case c : cases) {
        int pos = 0;
        EXPECT_EQ(edit.validator()->validate(c.text, pos) == QValidator::Acceptable, c.accepted)
            << c.text.toStdString();
    }
    // Typed text is filtered by it.
    edit.clear();
    // The characters go in one by one, so the validator judges each text in turn: "4x" and "42-"
    // are refused and leave the text as it was, which ends as "42".
    for (QChar ch : QString("4x2-")) edit.insert(ch);
    EXPECT_EQ(edit.text(), "42");
}

TEST(MsClockTest, CountsMillisecondsOfTheMonotonicClock) {
    // Gives the expected reading: seconds times 1000 plus nanoseconds over 10^6, worked out in 64
    // bits and then cut to the low 32 bits.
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
    // After a sleep of 120 ms the clock must have counted at least that much, again as a wrapping
    // difference.
    EXPECT_GE(static_cast<uint32_t>(timeGetTime() - t0), 120u);
}

}  // namespace
}  // namespace torvenik
