#pragma once
// What the results writer and reader share: the fixed texts of the file and the text
// helpers both sides need.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace torvenik::results {

inline constexpr std::string_view kHeaderLabel = "出発時刻";  // departure time
inline constexpr std::string_view kTotalLabel = "合計";       // total
inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr char kFieldSeparator = ',';

// Removes blanks and control characters (codes 1..32) from both ends.
std::string_view TrimBlanks(std::string_view text);

// The UTF-8 text split into its characters (each a UTF-8 sequence), the first `limit`
// of them at most. Invalid bytes count as one character each.
std::vector<std::string_view> Utf8Characters(std::string_view text,
                                             size_t limit = static_cast<size_t>(-1));

}  // namespace torvenik::results
