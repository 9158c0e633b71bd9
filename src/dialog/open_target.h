#pragma once
// What the desktop's opener is handed for a text that names a map or a web page: the
// start-up map of the dialog's field (stored in Settei.ini) and the about box's link.
#include <optional>
#include <string>
#include <string_view>

namespace torvenik {

enum class OpenTargetKind {
    kNothing,      // empty text: nothing is opened
    kAddress,      // an http or https address, handed over as it reads
    kFile,         // an existing file, handed over as its absolute path
    kMissingFile,  // neither an accepted address nor an existing file
};

struct OpenTarget {
    OpenTargetKind kind = OpenTargetKind::kNothing;
    // The opener's one argument: the address, or the file's absolute path. It never
    // starts with "-", so the opener cannot take it for an option.
    std::string argument;
};

// The rule for a text (blanks around it ignored):
// - "http://..." and "https://..." are addresses; other schemes are refused ("javascript:",
//   "smb:", a settings file edited by someone else), as is a scheme without "//".
// - "file:///abs/path", "file://localhost/abs/path" and "file:/abs/path" (percent escapes
//   undone) name a local file; a file address without an absolute path ("file:-v") is
//   refused.
// - Any other text is a path: "~/..." in `home`, "/..." as it is, anything else within
//   `working_folder`.
// A file that does not exist is kMissingFile: a text without a scheme is never guessed to
// be a web address ("oldmaps/kyoto.png" is a missing file, not http://oldmaps/...).
OpenTarget ResolveOpenTarget(std::string_view text, std::string_view home,
                             std::string_view working_folder);

// The absolute path a text names as a file by the rule above, whether or not the file
// exists; none for empty text, an http(s) address or a file address without an absolute
// path.
std::optional<std::string> NamedFilePath(std::string_view text, std::string_view home,
                                         std::string_view working_folder);

}  // namespace torvenik
