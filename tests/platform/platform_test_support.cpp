#include "platform_test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

namespace torvenik::test {

bool OnX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

QString Tool(const QString& name) {
    return QStandardPaths::findExecutable(name);
}

bool Run(const QString& program, const QStringList& args, QString* out) {
    QProcess p;
    p.start(Tool(program).isEmpty() ? program : Tool(program), args);
    const bool ok =
        p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (out) *out = QString::fromUtf8(p.readAllStandardOutput());
    return ok;
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limit.count()) return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    return true;
}

void Settle(std::chrono::milliseconds time) {
    WaitUntil([] { return false; }, time);
}

QString XProp(unsigned long window, const QString& property) {
    QStringList args;
    if (window)
        args << QStringLiteral("-id") << QString::number(window);
    else
        args << QStringLiteral("-root");
    args << property;
    QString out;
    Run(QStringLiteral("xprop"), args, &out);
    return out;
}

XGeometry XWinInfo(unsigned long window) {
    XGeometry g;
    QString out;
    Run(QStringLiteral("xwininfo"),
        window ? QStringList{QStringLiteral("-id"), QString::number(window)}
               : QStringList{QStringLiteral("-root")},
        &out);
    const auto field = [&out](const char* label, int* value) {
        const QRegularExpression re(QString::fromLatin1(label) + QStringLiteral(":\\s+(-?\\d+)"));
        const auto m = re.match(out);
        if (m.hasMatch()) *value = m.captured(1).toInt();
        return m.hasMatch();
    };
    g.ok = field("Absolute upper-left X", &g.x) && field("Absolute upper-left Y", &g.y) &&
           field("Width", &g.width) && field("Height", &g.height);
    return g;
}

}  // namespace torvenik::test
