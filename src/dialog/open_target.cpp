#include "dialog/open_target.h"

#include <sys/stat.h>

#include <cctype>
#include <optional>

namespace torvenik {
namespace {

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The scheme of "scheme:rest" in lower case, or empty when the text has none.
std::string SchemeOf(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool allowed =
            std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!allowed) return {};
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%E5%9C%B0" -> the bytes; nullopt for a broken escape or an escaped NUL.
std::optional<std::string> PercentDecoded(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = HexValue(text[i + 1]);
        const int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// The absolute path a file address names, or nullopt.
std::optional<std::string> FileAddressPath(std::string_view rest) {  // after "file:"
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        if (rest.starts_with("localhost/")) rest.remove_prefix(9);
        if (!rest.starts_with('/')) return std::nullopt;  // another host, or no path
    }
    if (!rest.starts_with('/')) return std::nullopt;
    return PercentDecoded(rest);
}

bool Exists(const std::string& path) {
    struct stat st = {};
    return ::stat(path.c_str(), &st) == 0;
}

OpenTarget FileTarget(std::string path) {
    if (!Exists(path)) return {OpenTargetKind::kMissingFile, {}};
    return {OpenTargetKind::kFile, std::move(path)};
}

}  // namespace

std::optional<std::string> NamedFilePath(std::string_view text, std::string_view home,
                                         std::string_view working_folder) {
    text = TrimBlanks(text);
    if (text.empty()) return std::nullopt;
    const std::string scheme = SchemeOf(text);
    if (scheme == "http" || scheme == "https") return std::nullopt;
    if (scheme == "file") return FileAddressPath(text.substr(5));
    if (text.starts_with('/')) return std::string(text);
    // A path within a folder, which must itself be absolute for the result to be.
    const bool in_home = text.starts_with("~/");
    std::string folder(in_home ? home : working_folder);
    if (!folder.starts_with('/')) return std::nullopt;
    if (in_home) text.remove_prefix(2);
    if (folder.back() != '/') folder += '/';
    // A text with another scheme is a relative path too, and names a file only when one
    // of that name exists ("a:b.png"); "javascript:..." or "smb://..." is a missing file.
    return folder + std::string(text);
}

OpenTarget ResolveOpenTarget(std::string_view text, std::string_view home,
                             std::string_view working_folder) {
    text = TrimBlanks(text);
    if (text.empty()) return {};
    const std::string scheme = SchemeOf(text);
    if (scheme == "http" || scheme == "https") {
        if (text.substr(scheme.size() + 1).starts_with("//") && text.size() > scheme.size() + 3)
            return {OpenTargetKind::kAddress, std::string(text)};
        return {OpenTargetKind::kMissingFile, {}};
    }
    std::optional<std::string> path = NamedFilePath(text, home, working_folder);
    if (!path) return {OpenTargetKind::kMissingFile, {}};
    return FileTarget(std::move(*path));
}

}  // namespace torvenik
