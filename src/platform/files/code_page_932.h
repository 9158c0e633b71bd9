#pragma once
// Text in code page 932 (Shift-JIS as used on Japanese Windows), the encoding of the
// results file. Conversions go through the C library's iconv; nothing is replaced
// silently: a character the other side cannot hold makes the conversion fail.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace torvenik {

// UTF-8 text to CP932 bytes. nullopt when the text is not valid UTF-8 or holds a
// character that CP932 has no code for (an emoji, most non-Japanese scripts).
std::optional<std::string> Utf8ToCp932(std::string_view utf8);

// CP932 bytes to UTF-8 text. nullopt when the bytes are no valid CP932 (a lone lead
// byte, an unassigned code).
std::optional<std::string> Cp932ToUtf8(std::string_view cp932);

// True when the bytes are valid UTF-8 (no overlong form, no surrogate, nothing cut off).
bool IsUtf8Text(std::string_view bytes);

// True when every character of the UTF-8 text can be written in CP932. The point-name
// cells use it to refuse what the results file could not hold.
bool CanWriteInCp932(std::string_view utf8);

// Length of the text in CP932 bytes (a Japanese character 2, an ASCII character 1);
// nullopt when the text cannot be written in CP932.
std::optional<std::size_t> Cp932ByteLength(std::string_view utf8);

}  // namespace torvenik
