#pragma once
// A start-up map or a link handed to the desktop's opener by the rule of what may be
// opened (ResolveOpenTarget): an http(s) address as it reads, an existing file as its
// absolute path.
#include <QString>
#include <functional>

namespace torvenik {

// False at once, with one line on standard error, for a text that names nothing the rule
// opens (empty, a missing file, another scheme) or when the opener cannot be started;
// otherwise the opener is watched as LaunchWithDesktop says.
bool OpenInDesktop(const QString& text, std::function<void()> failed_later,
                   std::function<void()> done_later = {});

}  // namespace torvenik
