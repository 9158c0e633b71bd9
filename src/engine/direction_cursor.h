#pragma once
// Direction cursors: which way the pointer picture faces while a road is measured, and
// which cursor file shows a row's means of transport in that direction.
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/geometry.h"

namespace torvenik {

// Values of CursorDirection.
enum CursorDirectionCode : int32_t {
    kUpRight = 0,
    kDownRight = 1,
    kDownLeft = 2,
    kUpLeft = 3,
};

// Movement (in either axis) that the pointer must leave behind before it may turn.
inline constexpr int32_t kDirectionDeadZone = 20;

// Cursor file for a TransportKind and CursorDirection, relative to the program folder
// ("Data/car_UpRight.cur"); none for a rest row (4), no item (-1) or any unknown value.
std::optional<std::string_view> CursorFileFor(int transportKind, int32_t direction);

struct DirectionUpdate {
    int32_t direction = kUpRight;          // new CursorDirection
    Point ref;                             // new DirectionRef
    std::optional<std::string_view> file;  // file to set as the pointer, when one was chosen
};

// Re-evaluates CursorDirection for the cursor against DirectionRef. Within 20 pixels of
// the reference in both axes nothing changes (the reference included). Otherwise four
// rules run in order (right by >= 20, left by > 20, down by > 20, up by > 20), each firing
// only when it gives a direction other than the one current at that moment; the last
// firing rule with a file for the row's kind chooses the file. The reference moves to the
// cursor. A horizontal move (no vertical change) counts as downward.
DirectionUpdate UpdateDirection(Point cursor, Point ref, int32_t direction, int transportKind);

}  // namespace torvenik
