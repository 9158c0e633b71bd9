#include "platform/x11/pointer_size.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace torvenik {
namespace {

// The leading whole number of a size text, read the way the cursor library reads it
// (leading blanks, an optional sign, digits up to the first other character); nothing
// when it is not positive.
std::optional<int> PositiveNumber(std::optional<std::string_view> text) {
    if (!text) return std::nullopt;
    std::size_t i = 0;
    while (i < text->size() && ((*text)[i] == ' ' || (*text)[i] == '\t')) ++i;
    bool negative = false;
    if (i < text->size() && ((*text)[i] == '+' || (*text)[i] == '-')) {
        negative = (*text)[i] == '-';
        ++i;
    }
    long value = 0;
    bool digits = false;
    for (; i < text->size() && (*text)[i] >= '0' && (*text)[i] <= '9'; ++i) {
        digits = true;
        // Past the largest side every further digit changes nothing.
        if (value <= kLargestPointerSide) value = value * 10 + ((*text)[i] - '0');
    }
    if (!digits || negative || value <= 0) return std::nullopt;
    return static_cast<int>(std::min<long>(value, kLargestPointerSide));
}

}  // namespace

int WantedPointerSide(const PointerSizeSources& sources) {
    if (const auto named = PositiveNumber(sources.resource)) return *named;
    if (const auto named = PositiveNumber(sources.environment)) return *named;
    const double scale = std::isfinite(sources.toolkitScale) && sources.toolkitScale >= 1.0
                             ? sources.toolkitScale
                             : 1.0;
    const double side = std::round(kPlainPointerSide * scale);
    return side >= kLargestPointerSide ? kLargestPointerSide : static_cast<int>(side);
}

int NearestPictureSide(std::span<const int> sides, int wanted) {
    int best = -1;
    for (const int side : sides) {
        if (best < 0) {
            best = side;
            continue;
        }
        const int distance = std::abs(side - wanted);
        const int bestDistance = std::abs(best - wanted);
        if (distance < bestDistance || (distance == bestDistance && side < best)) best = side;
    }
    return best;
}

}  // namespace torvenik
