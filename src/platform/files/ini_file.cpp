#include "platform/files/ini_file.h"

#include <charconv>
#include <limits>

#include "platform/files/file_bytes.h"

namespace torvenik {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The name of a section header line ("[name]"), or nullopt for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    line.remove_prefix(1);
    const auto close = line.find(']');
    if (close != std::string_view::npos) line = line.substr(0, close);
    return Trim(line);
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

// A "key=value" line; comments (";") and lines without "=" hold no key.
std::optional<KeyLine> ParseKeyLine(std::string_view line) {
    const auto trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') return std::nullopt;
    const auto eq = trimmed.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return KeyLine{Trim(trimmed.substr(0, eq)), Trim(trimmed.substr(eq + 1))};
}

std::optional<int> ParseDecimal(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

IniFile::IniFile(std::string path, std::size_t max_bytes) : path_(std::move(path)) {
    BoundedRead read = ReadFileBytesAtMost(path_, max_bytes);
    load_status_ = read.status;
    const std::string text = std::move(read.bytes);
    std::string_view rest = text;
    if (rest.starts_with(kBom)) {
        bom_ = true;
        rest.remove_prefix(kBom.size());
    }
    // A line ends at CR LF, LF or a lone CR, as Windows reads these files; each line
    // keeps its own ending, so that a file of mixed endings is written back as it was
    // and a value never holds a CR that writing could not give back.
    while (!rest.empty()) {
        const auto brk = rest.find_first_of("\r\n");
        if (brk == std::string_view::npos) {
            lines_.push_back({std::string(rest), ""});
            break;
        }
        const size_t ending = rest.compare(brk, 2, "\r\n") == 0 ? 2 : 1;
        lines_.push_back({std::string(rest.substr(0, brk)), std::string(rest.substr(brk, ending))});
        rest.remove_prefix(brk + ending);
    }
    // New lines take the ending of the file's first line.
    if (!lines_.empty() && !lines_.front().ending.empty()) eol_ = lines_.front().ending;
}

IniFile::Place IniFile::Find(std::string_view section, std::string_view key) const {
    Place place;
    for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(lines_.size()); ++i) {
        const std::string& line = lines_[i].text;
        if (const auto name = SectionName(line)) {
            if (place.section >= 0) break;  // only the first matching section counts
            if (SameName(*name, section)) place.section = place.last = i;
            continue;
        }
        if (place.section < 0) continue;
        if (!Trim(line).empty()) place.last = i;
        if (place.key < 0) {
            const auto kv = ParseKeyLine(line);
            if (kv && SameName(kv->key, key)) place.key = i;
        }
    }
    return place;
}

std::optional<std::string> IniFile::RawValue(std::string_view section, std::string_view key) const {
    const Place place = Find(section, key);
    if (place.key < 0) return std::nullopt;
    return std::string(ParseKeyLine(lines_[place.key].text)->value);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool default_value) const {
    return ReadInteger(section, key, default_value ? 1 : 0) != 0;
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int default_value) const {
    const auto raw = RawValue(section, key);
    if (!raw) return default_value;
    return ParseDecimal(*raw).value_or(default_value);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view default_value) const {
    return RawValue(section, key).value_or(std::string(default_value));
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
    return Find(section, key).key >= 0;
}

bool IniFile::SectionExists(std::string_view section) const {
    return Find(section, {}).section >= 0;
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    // Line breaks become blanks before the blanks at the ends go, so that the line
    // written holds exactly what reading it gives back.
    std::string broken(value);
    for (char& c : broken)
        if (c == '\n' || c == '\r') c = ' ';
    const std::string clean(Trim(broken));
    const Place place = Find(section, key);
    if (place.key >= 0) {
        // Keep the key as the file spells it; only the value changes.
        std::string& text = lines_[place.key].text;
        std::string line = std::string(ParseKeyLine(text)->key) + "=" + clean;
        if (line == text) return;
        text = std::move(line);
    } else if (place.section >= 0) {
        InsertLine(static_cast<size_t>(place.last) + 1, std::string(key) + "=" + clean);
    } else {
        InsertLine(lines_.size(), "[" + std::string(section) + "]");
        InsertLine(lines_.size(), std::string(key) + "=" + clean);
    }
    modified_ = true;
}

void IniFile::InsertLine(size_t at, std::string text) {
    // The line before a new one needs an ending of its own if it was the last without.
    if (at > 0 && lines_[at - 1].ending.empty()) lines_[at - 1].ending = eol_;
    // A lone CR before an empty line that ends in LF would read back as one CR LF, and
    // the empty line would be lost: such a line takes CR LF.
    std::string ending = eol_;
    if (ending == "\r" && at < lines_.size() && lines_[at].text.empty() &&
        lines_[at].ending.starts_with('\n'))
        ending = "\r\n";
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                  Line{std::move(text), std::move(ending)});
}

std::string IniFile::Text() const {
    std::string text = bom_ ? std::string(kBom) : std::string();
    for (const Line& line : lines_) text += line.text + line.ending;
    return text;
}

bool IniFile::Save() {
    if (!WriteFileAtomically(path_, Text())) return false;
    modified_ = false;
    return true;
}

}  // namespace torvenik
