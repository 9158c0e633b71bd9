#pragma once
// The four average speeds of the dialog: each track bar's range, and what its box may do
// to it. The speeds taken on OK are the bars' positions, so they always lie in range.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace torvenik {

struct SpeedRange {
    int min;
    int max;
};

// By TransportKind 0..3 (car on ordinary roads, car on expressways, walking, bicycle),
// km/h.
inline constexpr std::array<SpeedRange, 4> kSpeedRanges{{{5, 80}, {40, 200}, {1, 20}, {4, 40}}};

// The bar's position for a stored speed: limited to the bar's range (a hand-edited 200
// for the car on ordinary roads shows the bar at 80, while the box shows 200).
int SpeedBarPosition(int kind, int speed);

// The user typed into the box of `kind`: the bar's new position when the text is a number
// inside the range; none otherwise (no message while typing).
std::optional<int> SpeedFromBox(int kind, std::string_view text);

// The focus leaves the box of `kind`: the message to show (and the focus goes back) when
// the box is empty or outside the range; none for a value inside it, and none for text
// that is no number at all (the handler stops silently).
std::optional<std::string> SpeedBoxLeftMessage(int kind, std::string_view text);

}  // namespace torvenik
