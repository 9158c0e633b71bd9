#include "platform/files/code_page_932.h"

#include <iconv.h>

#include <cerrno>

namespace torvenik {
namespace {

// One conversion through iconv; nullopt on an invalid or unconvertible sequence.
std::optional<std::string> Convert(const char* to, const char* from, std::string_view in) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out;
    out.resize(in.size() * 2 + 16);  // CP932 -> UTF-8 grows at most 3/2, the other way shrinks
    char* src = const_cast<char*>(in.data());
    size_t src_left = in.size();
    char* dst = out.data();
    size_t dst_left = out.size();
    bool ok = true;
    while (src_left > 0) {
        if (iconv(cd, &src, &src_left, &dst, &dst_left) != static_cast<size_t>(-1)) continue;
        if (errno == E2BIG) {
            const size_t used = out.size() - dst_left;
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dst_left = out.size() - used;
            continue;
        }
        ok = false;  // EILSEQ (no code on the other side) or EINVAL (cut sequence)
        break;
    }
    // Flush a shift state; neither encoding has one, but iconv asks for it.
    if (ok && iconv(cd, nullptr, nullptr, &dst, &dst_left) == static_cast<size_t>(-1)) ok = false;
    iconv_close(cd);
    if (!ok) return std::nullopt;
    out.resize(out.size() - dst_left);
    return out;
}

}  // namespace

std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
    return Convert("CP932", "UTF-8", utf8);
}

std::optional<std::string> Cp932ToUtf8(std::string_view cp932) {
    return Convert("UTF-8", "CP932", cp932);
}

bool IsUtf8Text(std::string_view bytes) {
    // UTF-32 holds every character: only an invalid sequence fails the conversion.
    return Convert("UTF-32LE", "UTF-8", bytes).has_value();
}

bool CanWriteInCp932(std::string_view utf8) {
    return Utf8ToCp932(utf8).has_value();
}

std::optional<std::size_t> Cp932ByteLength(std::string_view utf8) {
    const auto bytes = Utf8ToCp932(utf8);
    if (!bytes) return std::nullopt;
    return bytes->size();
}

}  // namespace torvenik
