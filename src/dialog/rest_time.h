#pragma once
// The rest time of the dialog: the track bar TrackBar1 counts minutes 0..300 and the two
// boxes show it as hours and minutes. Which of them wins, and the messages, are here.
#include <optional>
#include <string>
#include <string_view>

namespace torvenik {

inline constexpr std::string_view kRestHoursMessage = "5時間以下に設定してください。";
inline constexpr std::string_view kRestMinutesMessage = "分の値を正しく設定してください。";
inline constexpr std::string_view kRestTooShortMessage =
    "休憩時間を1分以上5時間以下に設定してください。";

// The bar's position for a number of minutes: limited to 0..300. The boxes keep what the
// user typed when the bar limits it (hours 5 and minutes 30 put the bar at 300).
int RestBarPosition(int minutes);

// The user moved the bar: the texts of the hour and minute boxes.
struct RestBoxes {
    std::string hours;
    std::string minutes;
    friend bool operator==(const RestBoxes&, const RestBoxes&) = default;
};
RestBoxes RestBoxesFromBar(int position);

// A box's text changed while the bar does not have the focus: either a message (the bar
// stays), or the bar's new position, or neither (a box that holds no number stops the
// rule silently, for instance an hour box cleared to be retyped).
struct RestTyped {
    std::optional<int> bar = std::nullopt;
    std::optional<std::string> message = std::nullopt;
};
RestTyped RestHoursTyped(std::string_view hours, std::string_view minutes);
RestTyped RestMinutesTyped(std::string_view hours, std::string_view minutes);

// The focus left either box: empty boxes become "0" and the bar follows both.
struct RestLeft {
    int bar = 0;
    RestBoxes boxes;
};
// None when a box holds text that is no number (nothing changes then).
std::optional<RestLeft> RestBoxesLeft(std::string_view hours, std::string_view minutes);

// OK in rest mode: the message when the bar's minutes make no rest stop; none when
// SetRestLeg may take them.
std::optional<std::string_view> RestOkRefusal(int position);

}  // namespace torvenik
