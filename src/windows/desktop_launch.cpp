#include "windows/desktop_launch.h"

#include <QDir>
#include <cstdio>

#include "dialog/open_target.h"
#include "platform/desktop/desktop_open.h"

namespace torvenik {

bool OpenInDesktop(const QString& text, std::function<void()> failed_later,
                   std::function<void()> done_later) {
    const OpenTarget target = ResolveOpenTarget(text.toStdString(), QDir::homePath().toStdString(),
                                                QDir::currentPath().toStdString());
    if (target.kind == OpenTargetKind::kNothing || target.kind == OpenTargetKind::kMissingFile) {
        std::fprintf(stderr, "torvenik: opening \"%s\" failed: %s\n", qPrintable(text),
                     target.kind == OpenTargetKind::kNothing
                         ? "nothing to open"
                         : "neither an http(s) address nor an existing file");
        return false;
    }
    return LaunchWithDesktop(target.argument, text, std::move(failed_later), std::move(done_later));
}

}  // namespace torvenik
