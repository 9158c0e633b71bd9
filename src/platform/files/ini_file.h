#pragma once
// A small INI file with the behaviour of the Windows private-profile functions that the
// settings rely on. Text is UTF-8.
//
//  - Opening never fails: a missing or unreadable file reads as empty.
//  - Section and key names are compared without regard to ASCII letter case; blanks
//    around names and values are ignored. The first matching section and key count.
//  - Writes change the text held in memory only: an existing key's line is replaced in
//    place, a new key goes after the last line of its section, a new section at the end
//    of the file; every other line stays as it was (comments, blank lines, line ends).
//    Lines end at CR LF, LF or a lone CR; each keeps its own ending.
//  - Save() puts the text on disk in one atomic replace (temporary file in the same
//    folder, then rename), so a failed save leaves the previous file whole. It reports a
//    failure by returning false; nothing throws.
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_bytes.h"

namespace torvenik {

// Section and key names are the same without regard to ASCII letter case.
bool SameIniName(std::string_view a, std::string_view b);

class IniFile {
  public:
    // Reads the file at path; a missing file gives an empty INI, and so does a file that
    // holds more than max_bytes, is no regular file or cannot be read (LoadStatus() says
    // which).
    explicit IniFile(std::string path,
                     std::size_t max_bytes = std::numeric_limits<std::size_t>::max());

    const std::string& Path() const { return path_; }
    // What reading the file at construction found.
    ReadStatus LoadStatus() const { return load_status_; }

    // The default unless the stored text is a decimal integer; then true for non-zero.
    bool ReadBool(std::string_view section, std::string_view key, bool default_value) const;
    // The stored decimal integer (32-bit, optional sign), else the default.
    int ReadInteger(std::string_view section, std::string_view key, int default_value) const;
    // The stored text, else the default.
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view default_value) const;
    // True when the key is present in the section, even with an empty value.
    bool ValueExists(std::string_view section, std::string_view key) const;
    bool SectionExists(std::string_view section) const;

    // A flag is written as "1" or "0", an integer in decimal, a string verbatim
    // (a line break in the value is written as a blank, since a line cannot hold it).
    void WriteBool(std::string_view section, std::string_view key, bool value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    void WriteString(std::string_view section, std::string_view key, std::string_view value);

    // Which entries a caller keeps: owns(section, "") for a whole section, owns(section,
    // key) for one of its keys.
    using Owns = std::function<bool(std::string_view section, std::string_view key)>;
    // Drops what the caller does not own, the file's first lines first, until the text
    // takes at most max_bytes: a section not owned goes whole, header and all (its keys
    // must not fall into the section above); in an owned section a key not owned, a
    // repeated section or key (reading finds only the first), a comment or a blank line
    // goes alone, and so does a line before the first section. The owned entries reading
    // finds always stay. Returns how many lines were dropped, or nullopt when even
    // without all of that the text is larger (then nothing is dropped).
    std::optional<std::size_t> DropUnownedToFit(std::size_t max_bytes, const Owns& owns);
    // True when a write changed the text since it was read or last saved.
    bool Modified() const { return modified_; }
    // Writes the whole text atomically; false when the file could not be written
    // (the previous file is then unchanged). The folder must exist.
    [[nodiscard]] bool Save();
    // The file's text as Save() would write it.
    std::string Text() const;

  private:
    struct Place {
        std::ptrdiff_t section = -1;  // the section's header line, -1 when absent
        std::ptrdiff_t key = -1;      // the key's line, -1 when absent
        std::ptrdiff_t last = -1;     // the section's last non-blank line
    };
    Place Find(std::string_view section, std::string_view key) const;
    std::optional<std::string> RawValue(std::string_view section, std::string_view key) const;

    struct Line {
        std::string text;
        std::string ending;  // "\r\n", "\n", "\r", or "" for a last line without one
    };
    // Inserts a line before index `at` with the file's usual ending.
    void InsertLine(size_t at, std::string text);

    std::string path_;
    std::vector<Line> lines_;
    std::string eol_ = "\n";
    bool bom_ = false;
    bool modified_ = false;
    ReadStatus load_status_ = ReadStatus::kMissing;
};

}  // namespace torvenik
