#include "engine/direction_cursor.h"

#include <array>
#include <cstdlib>

#include "sheet/route_legs.h"

namespace torvenik {

namespace {

// Rows: car (kinds 0 and 1), walking (2), bicycle (3); columns: CursorDirection 0..3.
constexpr std::array<std::array<std::string_view, 4>, 3> kCursorFiles{{
    {"Data/car_UpRight.cur", "Data/car_DownRight.cur", "Data/car_DownLeft.cur",
     "Data/car_UpLeft.cur"},
    {"Data/man_R.cur", "Data/man_R.cur", "Data/man_L.cur", "Data/man_L.cur"},
    {"Data/bike_R.cur", "Data/bike_R.cur", "Data/bike_L.cur", "Data/bike_L.cur"},
}};

// Differences in 64 bits: screen coordinates near the 32-bit limits must not wrap.
int64_t Diff(int32_t a, int32_t b) {
    return static_cast<int64_t>(a) - b;
}

}  // namespace

std::optional<std::string_view> CursorFileFor(int transportKind, int32_t direction) {
    // The direction is checked before it indexes a column. Kinds outside the four travel kinds
    // reach default and get none.
    if (direction < kUpRight || direction > kUpLeft) return std::nullopt;
    const auto column = static_cast<size_t>(direction);
    switch (transportKind) {
        case kCarOrdinaryRoad:
        case kCarExpressway:
            return kCursorFiles[0][column];
        case kWalking:
            return kCursorFiles[1][column];
        case kBicycle:
            return kCursorFiles[2][column];
        default:
            return std::nullopt;
    }
}

DirectionUpdate UpdateDirection(Point cursor, Point ref, int32_t direction, int transportKind) {
    DirectionUpdate out{direction, ref, std::nullopt};
    const int64_t dx = Diff(cursor.x, ref.x);
    const int64_t dy = Diff(cursor.y, ref.y);
    // Inside the dead zone on both axes the reference stays put, so small movements add up against
    // it.
    if (std::llabs(dx) <= kDirectionDeadZone && std::llabs(dy) <= kDirectionDeadZone) return out;

    // A rule fires only when it gives a direction different from the one set so far in this call.
    // A later rule may therefore override an earlier one, and the file is that of the last firing
    // rule that has one.
    const auto fire = [&](int32_t next) {
        if (next == out.direction) return;
        out.direction = next;
        if (auto file = CursorFileFor(transportKind, next)) out.file = file;
    };
    // dx 30, dy 0 fires DownRight, because dy is not negative. dx -30, dy -30 fires UpLeft, and
    // rule four repeats it without firing.
    if (dx >= kDirectionDeadZone) fire(dy < 0 ? kUpRight : kDownRight);
    if (dx < -kDirectionDeadZone) fire(dy < 0 ? kUpLeft : kDownLeft);
    if (dy > kDirectionDeadZone) fire(dx < 0 ? kDownLeft : kDownRight);
    if (dy < -kDirectionDeadZone) fire(dx < 0 ? kUpLeft : kUpRight);
    // The reference moves even when nothing fired. For example, dx 25, dy 25 with DownRight
    // current changes only the reference.
    out.ref = cursor;
    return out;
}

}  // namespace torvenik
