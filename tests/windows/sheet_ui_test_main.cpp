// Entry of the main window's tests: one application object on the offscreen platform, with
// HOME in a private folder so the settings file the windows read and write is the test's.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

#include "app/torvenik_application.h"
#include "offscreen_notices.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid()) return 2;
    QDir(home.path()).mkpath(QStringLiteral("config"));
    qputenv("HOME", home.path().toLocal8Bit());
    // No user-dirs.dirs there: the documents folder is $HOME/Documents.
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    torvenik::test::InstallQuietOffscreenNotices();
    torvenik::TorvenikApplication app(argc, argv);
    torvenik::InstallFontSubstitutions();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
