#pragma once
// The model's texts are UTF-8 std::string; the windows show QString.
#include <QString>
#include <string_view>

namespace torvenik {

inline QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace torvenik
