/*
 * Trims ASCII blanks and control codes from both ends of a text, and splits UTF-8 into characters
 * by lead-byte length without decoding them; the results writer and reader share these helpers.
 */
#include "results/results_format.h"

namespace torvenik::results {

std::string_view TrimBlanks(std::string_view text) {
    const auto blank = [](char c) {
        const auto code = static_cast<unsigned char>(c);
        // Code 0 is not a blank, so a NUL at either end stays.
        return code >= 1 && code <= 32;
    };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> Utf8Characters(std::string_view text, size_t limit) {
    std::vector<std::string_view> characters;
    size_t i = 0;
    while (i < text.size() && characters.size() < limit) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 1;
        if (lead >= 0xF0) {
            length = 4;
        } else if (lead >= 0xE0) {
            length = 3;
        } else if (lead >= 0xC0) {
            length = 2;
        }
        // A cut or malformed sequence: take its first byte alone.
        for (size_t k = 1; k < length; ++k) {
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                // For example, E3 81 41 fails at the third byte, so E3 becomes one character and
                // 81 then stands alone too.
                length = 1;
                break;
            }
        }
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

}  // namespace torvenik::results
