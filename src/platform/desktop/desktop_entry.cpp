#include "platform/desktop/desktop_entry.h"

namespace torvenik {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The escapes every string value may carry.
std::string UnescapeValue(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        // A table of the escapes, one a line (clang-format would spread each case out).
        // clang-format off
        switch (const char next = value[++i]) {
            case 's': out += ' '; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case '\\': out += '\\'; break;
            default: out += '\\'; out += next; break;
        }
        // clang-format on
    }
    return out;
}

// Splits the Exec line into words: blanks separate them, double quotes group them, and
// inside quotes a backslash takes the next of " ` $ \ literally. A quoted word is marked
// so that no field code is expanded inside it.
struct Word {
    std::string text;
    bool quoted = false;
};
std::optional<std::vector<Word>> SplitExec(std::string_view line) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\n') {
            ++i;
            continue;
        }
        Word word;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\n') {
            if (line[i] != '"') {
                word.text += line[i++];
                continue;
            }
            word.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size()) {
                    const char next = line[i];
                    if (next == '"' || next == '`' || next == '$' || next == '\\') {
                        word.text += next;
                        ++i;
                        continue;
                    }
                }
                word.text += c;
            }
            if (!closed) return std::nullopt;
        }
        words.push_back(std::move(word));
    }
    return words;
}

// The two values a boolean key may take; anything else makes the entry invalid.
std::optional<bool> BooleanValue(std::string_view value) {
    if (value == "true") return true;
    if (value == "false") return false;
    return std::nullopt;
}

// A quoted word of the Exec line with a field code in it ("%%" is a plain "%").
bool HoldsFieldCode(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '%') continue;
        if (text[i + 1] != '%') return true;
        ++i;
    }
    return false;
}

}  // namespace

bool IsDesktopFileId(std::string_view id) {
    constexpr std::string_view kSuffix = ".desktop";
    return id.size() > kSuffix.size() && id.ends_with(kSuffix) &&
           id.find('/') == std::string_view::npos;
}

std::optional<DesktopEntry> ParseDesktopEntry(std::string_view text) {
    DesktopEntry entry;
    bool inMainGroup = false;
    bool sawMainGroup = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            inMainGroup = line == "[Desktop Entry]";
            if (inMainGroup && sawMainGroup) return std::nullopt;  // a group appears once
            sawMainGroup = sawMainGroup || inMainGroup;
            continue;
        }
        if (!inMainGroup) continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view key = Trim(line.substr(0, eq));
        const std::string value = UnescapeValue(Trim(line.substr(eq + 1)));
        if (key == "Exec")
            entry.exec = value;
        else if (key == "Name")
            entry.name = value;
        else if (key == "Icon")
            entry.icon = value;
        else if (key == "Terminal" || key == "Hidden") {
            const std::optional<bool> flag = BooleanValue(value);
            if (!flag) return std::nullopt;
            (key == "Terminal" ? entry.terminal : entry.hidden) = *flag;
        }
    }
    if (!sawMainGroup) return std::nullopt;
    return entry;
}

std::optional<std::vector<std::string>> ExecArguments(const DesktopEntry& entry,
                                                      const std::string& file,
                                                      const std::string& entryPath) {
    const auto words = SplitExec(entry.exec);
    if (!words || words->empty()) return std::nullopt;
    std::vector<std::string> args;
    bool fileGiven = false;
    for (const Word& word : *words) {
        if (word.quoted && HoldsFieldCode(word.text)) return std::nullopt;
        if (word.quoted || args.empty()) {  // the program itself is never a field code
            args.push_back(word.text);
            continue;
        }
        if (word.text == "%i") {
            if (!entry.icon.empty()) {
                args.push_back("--icon");
                args.push_back(entry.icon);
            }
            continue;
        }
        std::string out;
        bool dropWord = false;
        for (std::size_t i = 0; i < word.text.size(); ++i) {
            if (word.text[i] != '%' || i + 1 == word.text.size()) {
                out += word.text[i];
                continue;
            }
            // A table of the field codes, one a line (clang-format would spread each out).
            // clang-format off
            switch (word.text[++i]) {
                case 'f': case 'F': case 'u': case 'U':
                    // One file: the single and the list codes both take it once.
                    if (!fileGiven) out += file;
                    else if (out.empty()) dropWord = true;
                    fileGiven = true;
                    break;
                case 'c': out += entry.name; break;
                case 'k': out += entryPath; break;
                case '%': out += '%'; break;
                default: break;  // %d %D %n %N %v %m and unknown codes: dropped
            }
            // clang-format on
        }
        if (!dropWord && !(out.empty() && !word.text.empty())) args.push_back(out);
    }
    if (!fileGiven) args.push_back(file);
    return args;
}

}  // namespace torvenik
