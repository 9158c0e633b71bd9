#pragma once
// The whole number a digits-only box holds.
#include <optional>
#include <string_view>

namespace torvenik {

// The box's text as a decimal integer (an optional sign, then digits); none for an empty
// box, other characters, or a value beyond int. The dialog's handlers stop silently on
// none: a box is empty for a moment while the user retypes it.
std::optional<int> BoxNumber(std::string_view text);

}  // namespace torvenik
