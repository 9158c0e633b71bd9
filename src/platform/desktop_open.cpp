/*
 * Turns an address or file text into a URL and hands it to Qt's desktop services, which open it
 * with the desktop's handler.
 */
#include "platform/desktop_open.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace torvenik {

bool OpenWithDesktop(const QString& addressOrFile) {
    const QString text = addressOrFile.trimmed();
    if (text.isEmpty()) return false;
    QUrl url;
    // text.mid(1) keeps the slash, so "~/notes.txt" becomes the home folder + "/notes.txt".
    if (text.startsWith(QLatin1String("~/")))
        url = QUrl::fromLocalFile(QDir::homePath() + text.mid(1));
    else if (text.startsWith(QLatin1Char('/')) || QFileInfo::exists(text))
        url = QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath());
    else
        url = QUrl::fromUserInput(text);  // keeps a scheme; "www.example.jp" -> http
    if (!url.isValid() || url.isEmpty()) return false;
    return QDesktopServices::openUrl(url);
}

}  // namespace torvenik
