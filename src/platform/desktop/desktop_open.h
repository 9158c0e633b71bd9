#pragma once
#include <QString>
#include <functional>
#include <string>

namespace torvenik {

// ShellExecute "open" whose failure is seen: the desktop's opener `xdg-open` is started
// with `argument` as its one argument (no shell, spaces and all): an address with its
// scheme or an absolute file path, never a text that starts with "-" (the opener would
// take it for an option; such an argument, or an empty one, is refused at once). An
// opener that cannot be started also returns false at once. The opener runs on as its own
// process (it may stay while the browser runs) and is never waited for; when it ends with
// a failure code (no handler, failed launch), `failed_later` runs once on the UI thread,
// and when it ends with success, `done_later` does. Every failure also writes one line
// to standard error, naming `shown_as` (the text the user gave).
bool LaunchWithDesktop(const std::string& argument, const QString& shown_as,
                       std::function<void()> failed_later, std::function<void()> done_later = {});

}  // namespace torvenik
