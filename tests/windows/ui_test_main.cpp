// Entry of the engine's window tests: one QApplication on the offscreen platform, with
// the program's font substitution.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>

#include "offscreen_notices.h"

int main(int argc, char** argv) {
    // Test discovery runs the program without the test's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    torvenik::test::InstallQuietOffscreenNotices();
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
