#pragma once
// Which unit a length is shown in. Lengths are always held in metres; only the display
// changes.
#include <string>
#include <string_view>

#include "base/extended.h"

namespace torvenik {

inline constexpr Extended kMetresPerYard = 0.9144L;  // exact, by definition of the yard
inline constexpr Extended kMetresPerKm = 1000;

inline constexpr std::string_view kUnitKm = "Km";
inline constexpr std::string_view kUnitMetre = "m";
inline constexpr std::string_view kUnitYard = "ヤード";

// Items of the scale unit list ComboBoxShukushaku_M.
inline constexpr int kScaleUnitMetre = 0;
inline constexpr int kScaleUnitKm = 1;
// Text of a scale unit list item: "m" for 0, "Km" for 1, "" for no item.
std::string_view ScaleUnitText(int scale_unit_index);

// The unit label of a row that holds no length: yards with the yard option, else Km.
inline constexpr std::string_view EmptyLengthUnit(bool yards) {
    return yards ? kUnitYard : kUnitKm;
}

// A length as a row shows it: the text of its length cell and of its unit label.
struct LengthDisplay {
    std::string value;  // fixed form
    std::string unit;
    friend bool operator==(const LengthDisplay&, const LengthDisplay&) = default;
};

// Row display rule for a row of `metres`: with yards, metres / 0.9144 in "ヤード" (yards
// never change to a larger unit); otherwise from 1000 m (unrounded) upwards "Km"; below
// that the scale unit list's text, in Km when its index is 1, else in metres.
LengthDisplay RowLengthDisplay(Extended metres, bool yards, int scale_unit_index);

// The straight result on the overlay, value and unit with nothing between: yards as
// above; otherwise "Km" from 1000 m, else "m" (the scale unit plays no part): "800.00m".
std::string StraightResultText(Extended metres, bool yards);

// The running road readout: yards as above; otherwise "Km" when the scale unit index is
// 1 or the metres are 1000 or more, else "m": 800 m reads "0.80Km" with a Km scale.
std::string RunningReadoutText(Extended metres, bool yards, int scale_unit_index);

// Only the number of the running readout (shown alone right after a resume).
std::string RunningReadoutValue(Extended metres, bool yards, int scale_unit_index);

}  // namespace torvenik
