/*
 * Range rules of the four speed bars, looked up in kSpeedRanges by transport kind. at() throws
 * std::out_of_range for a kind outside 0..3.
 */
#include "dialog/speed_limits.h"

#include <algorithm>

#include "dialog/box_number.h"
#include "sheet/route_sheet.h"

namespace torvenik {
namespace {

bool InRange(int kind, int value) {
    const SpeedRange& r = kSpeedRanges.at(kind);
    return value >= r.min && value <= r.max;
}

}  // namespace

int SpeedBarPosition(int kind, int speed) {
    const SpeedRange& r = kSpeedRanges.at(kind);
    return std::clamp(speed, r.min, r.max);
}

std::optional<int> SpeedFromBox(int kind, std::string_view text) {
    const std::optional<int> value = BoxNumber(text);
    if (!value || !InRange(kind, *value)) return std::nullopt;
    return value;
}

std::optional<std::string> SpeedBoxLeftMessage(int kind, std::string_view text) {
    // Empty text skips the number test and always gets the message. Text that is no number returns
    // none.
    if (!text.empty()) {
        const std::optional<int> value = BoxNumber(text);
        if (!value || InRange(kind, *value)) return std::nullopt;
    }
    return std::string(kTransportItems.at(kind)) + "の速度を設定できる範囲内で設定してください。";
}

}  // namespace torvenik
