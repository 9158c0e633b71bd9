#pragma once
// Desktop entries (the .desktop files of the freedesktop.org menu): what the program needs
// to start the application a desktop declares as the default for a file type, with an
// argument list rather than a shell line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvenik {

// The keys of the [Desktop Entry] group that matter for starting the application; the
// groups of its extra actions ([Desktop Action ...]) are not read.
struct DesktopEntry {
    std::string exec;       // Exec, with the string escapes (\s \n \t \r \\) undone
    std::string name;       // Name (the untranslated one)
    std::string icon;       // Icon
    bool terminal = false;  // Terminal=true: a console program that needs a terminal
    bool hidden = false;    // Hidden=true: the entry counts as deleted
};
// nullopt for a file that is no valid entry: no [Desktop Entry] group, that group twice
// (which of the two would run is anyone's guess), or a Terminal or Hidden value other
// than the booleans "true" and "false" ("True" is neither: a console program written so
// must not be taken for a window program).
std::optional<DesktopEntry> ParseDesktopEntry(std::string_view text);

// A desktop file id ("org.gnome.gedit.desktop") names a file inside the applications
// folders: it ends in ".desktop" and holds no "/", so an answer such as
// "../../tmp/x.desktop" or "/tmp/x.desktop" can never reach an entry elsewhere.
bool IsDesktopFileId(std::string_view id);

// The Exec line as the program and its arguments, with `file` put where the line asks
// for a file or address (%f %F %u %U), or appended when it asks for none. %i gives
// "--icon" and the icon, %c the name, %k `entryPath`, %% a "%"; the deprecated codes
// are dropped. nullopt when the line is empty, its quoting is broken, or a quoted word
// holds a field code ("%f" in quotes has no defined meaning: the line is not run).
std::optional<std::vector<std::string>> ExecArguments(const DesktopEntry& entry,
                                                      const std::string& file,
                                                      const std::string& entryPath = {});

}  // namespace torvenik
