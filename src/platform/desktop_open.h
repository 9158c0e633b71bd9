#pragma once
#include <QString>

namespace torvenik {

// ShellExecute "open": hands an address ("https://...", "www.example.jp") or a file path
// to the desktop (xdg-open through QDesktopServices), never through a shell command line.
// A path that names an existing file, or starts with "/" or "~/", opens as that file;
// text with a scheme opens as given; other text is read as a web address.
// Returns false for empty text or when the desktop refuses.
bool OpenWithDesktop(const QString& addressOrFile);

}  // namespace torvenik
