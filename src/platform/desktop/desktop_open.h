#pragma once
#include <QString>
#include <QUrl>
#include <functional>

namespace torvenik {

// What the desktop is to open for an address or file text: a path that names an existing
// file, or starts with "/" or "~/", is that local file; text with a scheme is taken as
// given; other text is read as a web address ("www.example.jp" -> http). Empty or invalid
// for empty text.
QUrl DesktopUrl(const QString& addressOrFile);

// ShellExecute "open" through QDesktopServices (xdg-open), never through a shell command
// line. Returns false for empty text or when the desktop refuses.
bool OpenWithDesktop(const QString& addressOrFile);

// ShellExecute "open" whose failure is seen: the desktop's opener `xdg-open` is started
// with the address or file as its one argument (spaces and all, no shell). A local file
// that does not exist, or an opener that cannot be started, returns false at once. The
// opener runs on as its own process (it may stay while the browser runs) and is never
// waited for; when it ends with a failure code (no handler, failed launch),
// `failed_later` runs once on the UI thread. Every failure also writes one line to
// standard error.
bool LaunchWithDesktop(const QString& addressOrFile, std::function<void()> failed_later);

}  // namespace torvenik
