// Any bytes as Settei.ini, then one value written. Reading and writing must agree: the
// file as read is written back byte for byte, the value written reads back as written
// (also from the saved file, so it does not change at the next close), and every other
// line stays as it was.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "platform/files/ini_file.h"

namespace {

// The file's lines with their endings (CR LF, LF or a lone CR), split independently of
// IniFile.
std::vector<std::string> Pieces(std::string_view text) {
    std::vector<std::string> pieces;
    while (!text.empty()) {
        size_t end = text.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            end = text.size();
        } else {
            end += text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
        }
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return pieces;
}

std::string WithoutEnding(std::string piece) {
    while (!piece.empty() && (piece.back() == '\r' || piece.back() == '\n')) piece.pop_back();
    return piece;
}

// A section or key name as the program uses them: a few letters and digits.
std::string Name(FuzzedDataProvider& in) {
    std::string name = in.ConsumeRandomLengthString(8);
    std::string out;
    for (const char c : name)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) out += c;
    return out.empty() ? "K" : out;
}

std::string Trimmed(std::string value) {
    for (char& c : value)
        if (c == '\r' || c == '\n') c = ' ';
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!value.empty() && blank(value.front())) value.erase(value.begin());
    while (!value.empty() && blank(value.back())) value.pop_back();
    return value;
}

// IniFile reads only from a path: one file of this process, in memory where the system
// has a memory-backed folder (a file per input on disk would slow the run tenfold).
const std::string& SettingsPath() {
    static const std::string path = [] {
        const char* folder = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        return std::string(folder) + "/torvenik_settings_fuzz_" + std::to_string(::getpid()) +
               ".ini";
    }();
    return path;
}

// The INI file as read from a file holding text; the file is gone again afterwards
// (libFuzzer ends without running exit handlers).
torvenik::IniFile Read(const std::string& text) {
    const std::string& path = SettingsPath();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    torvenik::IniFile ini(path);
    std::remove(path.c_str());
    return ini;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string section = Name(in);
    const std::string key = Name(in);
    const std::string value = in.ConsumeRandomLengthString(64);
    const std::string original = in.ConsumeRemainingBytesAsString();

    torvenik::IniFile ini = Read(original);
    FUZZ_CHECK(ini.Text() == original);  // read and not written: the same bytes

    const bool existed = ini.ValueExists(section, key);
    ini.WriteString(section, key, value);
    const std::string expected = Trimmed(value);
    FUZZ_CHECK(ini.ReadString(section, key, "\x01") == expected);

    const std::string written = ini.Text();
    torvenik::IniFile reread = Read(written);
    FUZZ_CHECK(reread.ReadString(section, key, "\x01") == expected);
    reread.WriteString(section, key, expected);
    FUZZ_CHECK(!reread.Modified());  // the next close changes nothing
    FUZZ_CHECK(reread.Text() == written);

    // Every line but the one written (and a section header before it) is kept; a last
    // line without an ending may only gain one when a line goes after it.
    // A byte-order mark stays at the front, ahead of every line.
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    const bool bom = std::string_view(original).starts_with(kBom);
    FUZZ_CHECK(std::string_view(written).starts_with(kBom) == bom);
    const auto before = Pieces(std::string_view(original).substr(bom ? kBom.size() : 0));
    const auto after = Pieces(std::string_view(written).substr(bom ? kBom.size() : 0));
    const size_t added = after.size() - before.size();
    FUZZ_CHECK(after.size() >= before.size() && added <= 2);
    FUZZ_CHECK(added == 0 || !existed);
    size_t b = 0;
    size_t changed = 0;
    for (size_t a = 0; a < after.size(); ++a) {
        if (b < before.size() && after[a] == before[b]) {
            ++b;
        } else if (b + 1 == before.size() && WithoutEnding(before[b]) == before[b] &&
                   WithoutEnding(after[a]) == before[b]) {
            ++b;  // the old last line, now with an ending
        } else if (existed && b < before.size()) {
            ++b;  // the key's line, rewritten in place
            ++changed;
        } else {
            ++changed;  // an inserted line
        }
    }
    FUZZ_CHECK(b == before.size());
    FUZZ_CHECK(changed == (existed ? (after == before ? 0u : 1u) : added));
    return 0;
}
