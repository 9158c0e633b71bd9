// Entry of the engine's window tests: one QApplication on the offscreen platform, with
// the program's font substitution.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>

namespace {

// The offscreen platform cannot raise or shape windows and says so at every call.
QtMessageHandler defaultMessages = nullptr;
void QuietOffscreenNotices(QtMsgType type, const QMessageLogContext& context, const QString& msg) {
    if (msg.startsWith(QLatin1String("This plugin does not support"))) return;
    if (defaultMessages) defaultMessages(type, context, msg);
}

}  // namespace

int main(int argc, char** argv) {
    // Test discovery runs the program without the test's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    defaultMessages = qInstallMessageHandler(QuietOffscreenNotices);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
