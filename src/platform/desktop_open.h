#pragma once
#include <QString>
#include <functional>

namespace torvenik {

// ShellExecute "open" whose failure is seen: the desktop's opener `xdg-open` is started
// with one argument, an http(s) address or an existing file's absolute path, as
// ResolveOpenTarget gives them (no shell, spaces and all; never a text that starts with
// "-"). A text that is neither, or an opener that cannot be started, returns false at
// once. The opener runs on as its own process (it may stay while the browser runs) and is
// never waited for; when it ends with a failure code (no handler, failed launch),
// `failed_later` runs once on the UI thread, and when it ends with success, `done_later`
// does. Every failure also writes one line to standard error.
bool LaunchWithDesktop(const QString& addressOrFile, std::function<void()> failed_later,
                       std::function<void()> done_later = {});

}  // namespace torvenik
