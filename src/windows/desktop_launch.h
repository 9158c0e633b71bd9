#pragma once
// A start-up map or a link handed to the desktop's opener by the rule of what may be
// opened (ResolveOpenTarget): an http(s) address as it reads, an existing file as its
// absolute path.
#include <QString>
#include <functional>

#include "dialog/open_target.h"

namespace torvenik {

// False at once, with one line on standard error, for a text that names nothing the rule
// opens (empty, a missing file, another scheme) or when the opener cannot be started;
// otherwise the opener is watched as LaunchWithDesktop says.
bool OpenInDesktop(const QString& text, std::function<void()> failed_later,
                   std::function<void()> done_later = {});

// What OpenInDesktop would hand the opener for `text`: the rule read in the user's home
// folder and the program's working folder.
OpenTarget DesktopOpenTarget(const QString& text);

// The folder a file chooser for the map opens in (BrowseStartFolder): the folder of the
// file `text` names, read as the opener reads it, else the user's pictures folder, else
// the documents folder.
QString BrowseStartFolderOf(const QString& text);

}  // namespace torvenik
