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
    std::string exec;  // Exec, with the string escapes (\s \n \t \r \\) undone
    std::string name;  // Name (the untranslated one)
    std::string icon;  // Icon
    bool terminal = false;  // Terminal=true: a console program that needs a terminal
    bool hidden = false;    // Hidden=true: the entry counts as deleted
};
std::optional<DesktopEntry> ParseDesktopEntry(std::string_view text);

// The Exec line as the program and its arguments, with `file` put where the line asks
// for a file or address (%f %F %u %U), or appended when it asks for none. %i gives
// "--icon" and the icon, %c the name, %k `entryPath`, %% a "%"; the deprecated codes
// are dropped. nullopt when the line is empty or its quoting is broken.
std::optional<std::vector<std::string>> ExecArguments(const DesktopEntry& entry,
                                                      const std::string& file,
                                                      const std::string& entryPath = {});

}  // namespace torvenik
