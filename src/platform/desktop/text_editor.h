#pragma once
// The desktop's plain text editor, for the help text. There is no one editor on every
// Linux desktop: the one the desktop declares as the default for text/plain is asked for
// (GIO's answer, then xdg-mime's), its desktop entry gives the command, and when that
// fails a few common editors are tried by name. Each is started as a program with an
// argument list, never through a shell, so a folder name with blanks or quotes is safe.
#include <QString>
#include <QStringList>
#include <optional>
#include <sys/types.h>
#include <vector>

namespace torvenik {

struct EditorCommand {
    QString program;
    QStringList arguments;
};

// The commands to try for `file`, in order: the desktop's default for text/plain, then
// the common editors found on PATH.
std::vector<EditorCommand> TextEditorCommands(const QString& file);

// Starts the first of TextEditorCommands(file) that starts (the editor runs on after this
// program ends). The editor's process id; nullopt when none could be started (each
// failure is written to standard error).
std::optional<pid_t> StartTextEditor(const QString& file);

// The process still runs (neither gone nor a zombie waiting to be reaped). An editor that
// hands the file to a copy of itself already running ends at once.
bool ProcessRunning(pid_t pid);

}  // namespace torvenik
