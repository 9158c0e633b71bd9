/*
 * Resolves a text by the open-target rule read in the user's home folder and the program's working
 * folder, reports a text the rule refuses on standard error, and hands anything it accepts to
 * LaunchWithDesktop together with both callbacks.
 */
#include "windows/desktop_launch.h"

#include <QDir>
#include <QStandardPaths>
#include <cstdio>

#include "dialog/start_map.h"
#include "platform/desktop/desktop_open.h"
#include "platform/files/user_folders.h"

namespace torvenik {

bool OpenInDesktop(const QString& text, std::function<void()> failed_later,
                   std::function<void()> done_later) {
    const OpenTarget target = DesktopOpenTarget(text);
    // A refused text returns before any launch, and neither callback is run, so a caller that gets
    // false has to report the failure itself.
    if (target.kind == OpenTargetKind::kNothing || target.kind == OpenTargetKind::kMissingFile) {
        std::fprintf(stderr, "torvenik: opening \"%s\" failed: %s\n", qPrintable(text),
                     target.kind == OpenTargetKind::kNothing
                         ? "nothing to open"
                         : "neither an http(s) address nor an existing file");
        return false;
    }
    return LaunchWithDesktop(target.argument, text, std::move(failed_later), std::move(done_later));
}

OpenTarget DesktopOpenTarget(const QString& text) {
    return ResolveOpenTarget(text.toStdString(), QDir::homePath().toStdString(),
                             QDir::currentPath().toStdString());
}

// Same home and working folders as DesktopOpenTarget, so the chooser starts where the opener would
// look for the file.
QString BrowseStartFolderOf(const QString& text) {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QString::fromStdString(BrowseStartFolder(
        text.toStdString(), QDir::homePath().toStdString(), QDir::currentPath().toStdString(),
        pictures.toStdString(), DocumentsFolder()));
}

}  // namespace torvenik
