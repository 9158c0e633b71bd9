/*
 * Reads a dialog box's text as a whole decimal number, accepting one leading plus sign, which
 * std::from_chars alone would refuse.
 */
#include "dialog/box_number.h"

#include <charconv>

namespace torvenik {

std::optional<int> BoxNumber(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Too large a value or trailing characters, as in "12a", give none.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace torvenik
