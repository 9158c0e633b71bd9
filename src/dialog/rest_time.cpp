/*
 * Converts between the rest track bar's minute position and the hour and minute boxes. A bar move
 * splits the position into the two box texts. Typing in a box checks only that box's own range and
 * moves the bar. Leaving a box writes "0" into an empty box. Every new bar position passes through
 * RestBarPosition, so a sum past the maximum puts the bar at its end while the boxes keep what was
 * typed.
 */
#include "dialog/rest_time.h"

#include <algorithm>

#include "dialog/box_number.h"
#include "sheet/route_sheet.h"

namespace torvenik {
namespace {

constexpr int kMinutesPerHour = 60;
// The hour box takes at most 5 (the whole range of the bar); the minute box 0..59.
constexpr int kMaxRestHours = kRestMinutesMax / kMinutesPerHour;

}  // namespace

int RestBarPosition(int minutes) {
    return std::clamp(minutes, 0, kRestMinutesMax);
}

RestBoxes RestBoxesFromBar(int position) {
    // Position 135 gives hours "2" and minutes "15".
    return {std::to_string(position / kMinutesPerHour), std::to_string(position % kMinutesPerHour)};
}

RestTyped RestHoursTyped(std::string_view hours, std::string_view minutes) {
    const std::optional<int> h = BoxNumber(hours);
    if (!h) return {};
    // Only the typed box is range-checked. The minute box is merely read here, so hours 1 with
    // minutes 75 puts the bar at 135.
    if (*h > kMaxRestHours || *h < 0) return {.message = std::string(kRestHoursMessage)};
    // An empty minute box counts as 0 (hours 2 gives 120), so clearing the minutes to retype them
    // does not block an hour change.
    if (minutes.empty()) return {.bar = RestBarPosition(*h * kMinutesPerHour)};
    const std::optional<int> m = BoxNumber(minutes);
    if (!m) return {};
    return {.bar = RestBarPosition(*h * kMinutesPerHour + *m)};
}

RestTyped RestMinutesTyped(std::string_view hours, std::string_view minutes) {
    const std::optional<int> m = BoxNumber(minutes);
    if (!m) return {};
    if (*m >= kMinutesPerHour || *m < 0) return {.message = std::string(kRestMinutesMessage)};
    if (hours.empty()) return {.bar = RestBarPosition(*m)};
    const std::optional<int> h = BoxNumber(hours);
    if (!h) return {};
    return {.bar = RestBarPosition(*h * kMinutesPerHour + *m)};
}

std::optional<RestLeft> RestBoxesLeft(std::string_view hours, std::string_view minutes) {
    // Empty boxes count as 0 and come back as "0". Typed texts are kept as they are, and no range
    // is checked here, only the bar's clamp.
    const std::optional<int> h = hours.empty() ? std::optional<int>(0) : BoxNumber(hours);
    const std::optional<int> m = minutes.empty() ? std::optional<int>(0) : BoxNumber(minutes);
    if (!h || !m) return std::nullopt;
    return RestLeft{.bar = RestBarPosition(*h * kMinutesPerHour + *m),
                    .boxes = {hours.empty() ? "0" : std::string(hours),
                              minutes.empty() ? "0" : std::string(minutes)}};
}

std::optional<std::string_view> RestOkRefusal(int position) {
    if (IsRestMinutes(position)) return std::nullopt;
    return kRestTooShortMessage;
}

}  // namespace torvenik
