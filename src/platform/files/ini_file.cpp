#include "platform/files/ini_file.h"

#include <algorithm>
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

bool SameIniName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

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
            if (SameIniName(*name, section)) place.section = place.last = i;
            continue;
        }
        if (place.section < 0) continue;
        if (!Trim(line).empty()) place.last = i;
        if (place.key < 0) {
            const auto kv = ParseKeyLine(line);
            if (kv && SameIniName(kv->key, key)) place.key = i;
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

std::optional<size_t> IniFile::DropUnownedToFit(size_t max_bytes, const Owns& owns) {
    size_t size = Text().size();
    if (size <= max_bytes) return 0;
    // The lines that may go, in units dropped together, in file order.
    struct Unit {
        size_t first = 0;
        size_t end = 0;  // one past the last line
        size_t bytes = 0;
    };
    std::vector<Unit> units;
    const auto bytes_of = [&](size_t i) { return lines_[i].text.size() + lines_[i].ending.size(); };
    std::vector<std::string> sections_seen;
    bool in_owned = false;  // inside the first section of an owned name
    std::vector<std::string> keys_seen;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (const auto name = SectionName(lines_[i].text)) {
            const bool repeated =
                std::any_of(sections_seen.begin(), sections_seen.end(),
                            [&](const std::string& seen) { return SameIniName(seen, *name); });
            sections_seen.emplace_back(*name);
            keys_seen.clear();
            in_owned = !repeated && owns(*name, {});
            if (in_owned) continue;
            Unit unit{i, i + 1, bytes_of(i)};
            while (unit.end < lines_.size() && !SectionName(lines_[unit.end].text)) {
                unit.bytes += bytes_of(unit.end);
                ++unit.end;
            }
            units.push_back(unit);
            i = unit.end - 1;
            continue;
        }
        if (in_owned) {
            if (const auto kv = ParseKeyLine(lines_[i].text)) {
                const bool repeated = std::any_of(
                    keys_seen.begin(), keys_seen.end(),
                    [&](const std::string& seen) { return SameIniName(seen, kv->key); });
                keys_seen.emplace_back(kv->key);
                if (!repeated && owns(sections_seen.back(), kv->key)) continue;
            }
        }
        units.push_back({i, i + 1, bytes_of(i)});
    }
    size_t droppable = 0;
    for (const Unit& unit : units) droppable += unit.bytes;
    if (size - droppable > max_bytes) return std::nullopt;
    std::vector<bool> drop(lines_.size(), false);
    size_t dropped = 0;
    for (const Unit& unit : units) {
        if (size <= max_bytes) break;
        for (size_t i = unit.first; i < unit.end; ++i) drop[i] = true;
        dropped += unit.end - unit.first;
        size -= unit.bytes;
    }
    std::vector<Line> kept;
    kept.reserve(lines_.size() - dropped);
    for (size_t i = 0; i < lines_.size(); ++i)
        if (!drop[i]) kept.push_back(std::move(lines_[i]));
    lines_ = std::move(kept);
    modified_ = true;
    return dropped;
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
