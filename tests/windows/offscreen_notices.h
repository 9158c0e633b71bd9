#pragma once
// The offscreen platform cannot raise, stack or shape windows and says so at every call;
// the window tests' programs keep those lines out of their output, and every other
// message goes on as Qt would print it.
#include <QString>
#include <QtGlobal>

namespace torvenik::test {

inline QtMessageHandler& DefaultMessages() {
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline void QuietOffscreenNotices(QtMsgType type, const QMessageLogContext& context,
                                  const QString& msg) {
    if (msg.startsWith(QLatin1String("This plugin does not support"))) return;
    if (DefaultMessages() != nullptr) DefaultMessages()(type, context, msg);
}

// Before the application object exists.
inline void InstallQuietOffscreenNotices() {
    DefaultMessages() = qInstallMessageHandler(QuietOffscreenNotices);
}

}  // namespace torvenik::test
