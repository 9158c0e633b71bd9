#include "platform/desktop/text_editor.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/desktop/desktop_entry.h"
#include "platform/files/file_bytes.h"

namespace torvenik {
namespace {

constexpr int kQueryTimeoutMs = 3000;  // gio and xdg-mime answer from local files

// Editors tried by name after the desktop's default, most common desktops first.
constexpr const char* kFallbackEditors[] = {"gnome-text-editor", "gedit",   "kwrite", "kate",
                                            "mousepad",          "pluma",   "xed",    "featherpad",
                                            "l3afpad",           "leafpad", "geany"};

// Runs a query program and returns its standard output; empty when it is missing, fails
// or takes too long.
QString QueryOutput(const QString& program, const QStringList& arguments) {
    if (QStandardPaths::findExecutable(program).isEmpty()) return {};
    QProcess process;
    // Untranslated messages: gio's answer is read by its English wording.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForFinished(kQueryTimeoutMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        process.kill();
        process.waitForFinished(kQueryTimeoutMs);
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The desktop file id of the default application for text/plain ("org.gnome.gedit.desktop").
QString DefaultTextEditorId() {
    // gio: "Default application for “text/plain”: featherpad.desktop"
    const QString gio =
        QueryOutput(QStringLiteral("gio"), {QStringLiteral("mime"), QStringLiteral("text/plain")});
    const QString firstLine = gio.section(QLatin1Char('\n'), 0, 0).trimmed();
    if (firstLine.startsWith(QLatin1String("Default application"))) {
        const QString id = firstLine.section(QStringLiteral(": "), -1).trimmed();
        if (IsDesktopFileId(id.toStdString())) return id;
        if (!id.isEmpty())
            std::fprintf(stderr, "torvenik: gio named %s, which is no desktop file id\n",
                         qPrintable(id));
    }
    const QString xdg =
        QueryOutput(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                                 QStringLiteral("text/plain")})
            .trimmed();
    if (IsDesktopFileId(xdg.toStdString())) return xdg;
    return {};
}

std::optional<EditorCommand> CommandFromDesktopEntry(const QString& id, const QString& file) {
    // A desktop file id names a file in an applications folder of the XDG data folders;
    // "vendor-app.desktop" may also live as vendor/app.desktop.
    QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
    if (path.isEmpty() && id.contains(QLatin1Char('-')))
        path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation,
                                      QString(id).replace(QLatin1Char('-'), QLatin1Char('/')));
    if (path.isEmpty()) {
        std::fprintf(stderr, "torvenik: the default text editor %s has no desktop file\n",
                     qPrintable(id));
        return std::nullopt;
    }
    // Our own reader: only a regular file, never waiting on a FIFO.
    const std::optional<std::string> text = ReadFileBytes(QFile::encodeName(path).toStdString());
    if (!text) {
        std::fprintf(stderr, "torvenik: cannot read %s\n", qPrintable(path));
        return std::nullopt;
    }
    const auto entry = ParseDesktopEntry(*text);
    // A console editor would need a terminal window of its own; none is started here.
    if (!entry || entry->hidden || entry->terminal) {
        std::fprintf(stderr, "torvenik: %s cannot start a text editor window\n", qPrintable(path));
        return std::nullopt;
    }
    const auto args = ExecArguments(*entry, file.toStdString(), path.toStdString());
    if (!args) {
        std::fprintf(stderr, "torvenik: the Exec line of %s cannot be read\n", qPrintable(path));
        return std::nullopt;
    }
    EditorCommand command;
    command.program = QString::fromStdString(args->front());
    for (std::size_t i = 1; i < args->size(); ++i)
        command.arguments << QString::fromStdString((*args)[i]);
    return command;
}

}  // namespace

std::vector<EditorCommand> TextEditorCommands(const QString& file) {
    std::vector<EditorCommand> commands;
    if (const QString id = DefaultTextEditorId(); !id.isEmpty()) {
        if (auto command = CommandFromDesktopEntry(id, file)) commands.push_back(*command);
    }
    for (const char* name : kFallbackEditors) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (program.isEmpty()) continue;
        commands.push_back(EditorCommand{program, {file}});
    }
    return commands;
}

std::optional<pid_t> StartTextEditor(const QString& file) {
    for (const EditorCommand& command : TextEditorCommands(file)) {
        qint64 pid = 0;
        // Detached: the editor stays open when Torvenik ends, and is never our zombie.
        if (QProcess::startDetached(command.program, command.arguments, QString(), &pid) && pid > 0)
            return static_cast<pid_t>(pid);
        std::fprintf(stderr, "torvenik: cannot start the text editor %s\n",
                     qPrintable(command.program));
    }
    std::fprintf(stderr, "torvenik: no text editor could be started for %s\n", qPrintable(file));
    return std::nullopt;
}

bool ProcessRunning(pid_t pid) {
    if (pid <= 0 || ::kill(pid, 0) != 0) return false;
    // "pid (name) S ...": the state follows the last ')'.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    const std::size_t close = line.rfind(')');
    return close == std::string::npos || close + 2 >= line.size() || line[close + 2] != 'Z';
}

}  // namespace torvenik
