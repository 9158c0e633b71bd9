#pragma once
// The facts about the sheet's rows that the engine, the sheet, the results file and the
// main window all rely on: how many rows, which transport kinds travel, and what
// CurrentLeg holds besides a row. Each is written here once.
#include <array>
#include <string_view>

namespace torvenik {

// The route sheet's rows, 0..6 (shown as 1..7).
inline constexpr int kLegCount = 7;
inline constexpr bool IsRow(int index) {
    return index >= 0 && index < kLegCount;
}

// The item index of a row's transport list; -1 when no item is selected.
using TransportKind = int;
inline constexpr TransportKind kNoTransport = -1;
inline constexpr TransportKind kCarOrdinaryRoad = 0;
inline constexpr TransportKind kCarExpressway = 1;
inline constexpr TransportKind kWalking = 2;
inline constexpr TransportKind kBicycle = 3;
inline constexpr TransportKind kRestStop = 4;
// Kinds that move and are timed with an average speed; a rest stop is not one.
inline constexpr bool IsTravelKind(TransportKind kind) {
    return kind >= kCarOrdinaryRoad && kind <= kBicycle;
}
// The transport list's items in index order.
inline constexpr std::array<std::string_view, 5> kTransportItems = {"車(一般道)", "車(高速道)",
                                                                    "徒歩", "自転車", "休憩"};
// The average speeds of the travel kinds in km/h, by kind, before the user sets any.
inline constexpr std::array<int, 4> kDefaultSpeeds = {40, 80, 4, 10};

// CurrentLeg values besides a row 0..6.
inline constexpr int kPixelBoxSelected = -1;
inline constexpr int kNothingSelected = -2;

// MeasureMode values (items of RadioGroupSokuteiMode).
inline constexpr int kRoadDistance = 0;
inline constexpr int kStraightDistance = 1;

// The longest length a row holds: 100,000 km, more than twice around the earth and beyond
// any road. One limit for the scale (its distance), a measurement (what StoreLegLength
// takes) and the results file (what a load takes), so every sheet saves a file that loads.
// Seven such legs at 1 km/h, the slowest speed that times a leg, stay far inside the
// 32-bit minutes the arrival times are counted in, and every length, in Km, m or yards,
// inside the ten integer digits of the fixed form.
inline constexpr double kMaxLegMetres = 100'000'000;
// What the texts below say the limit is.
static_assert(kMaxLegMetres == 100'000 * 1000.0);
inline constexpr std::string_view kScaleTooLongMessage =
    "縮尺の距離が大きすぎます（100000Km まで）。";
inline constexpr std::string_view kMeasurementTooLongMessage =
    "測定した距離が大きすぎます（100000Km まで）。記録しませんでした。";

// A rest stop lasts 1 minute to 5 hours; the rest dialog's bar counts these minutes.
inline constexpr int kRestMinutesMin = 1;
inline constexpr int kRestMinutesMax = 300;
inline constexpr bool IsRestMinutes(int minutes) {
    return minutes >= kRestMinutesMin && minutes <= kRestMinutesMax;
}

}  // namespace torvenik
