#pragma once
// Why a Shift measures nothing: the words the program says where the user looks, instead of
// staying silent.
#include <string_view>

#include "base/extended.h"
#include "sheet/route_legs.h"

namespace torvenik {

// No scale is set (the pixel box is 0): no row can be armed and nothing can be measured.
inline constexpr std::string_view kNoScaleText = "縮尺を入力してください";
// A scale is set but no row is armed (none chosen yet, or the selection is suspended).
inline constexpr std::string_view kNoRowText = "距離を入れる行をクリックしてください";

// The words for a Shift with this selection and scale; empty when the Shift starts
// something (a row armed with a scale, or the pixel box for a scale capture). Without a
// scale, clicking a row would not help, so the scale is asked for first.
constexpr std::string_view StartRefusal(int current_leg, Extended scale_factor) {
    if (current_leg == kPixelBoxSelected) return {};
    if (!(scale_factor > 0)) return kNoScaleText;
    if (current_leg == kNothingSelected) return kNoRowText;
    return {};
}

}  // namespace torvenik
