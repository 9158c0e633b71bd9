#include "engine/direction_cursor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace torvenik {
namespace {

TEST(CursorFileFor, MapsEachKindAndDirectionToItsPicture) {
    struct Case {
        int kind;
        int32_t direction;
        std::optional<std::string> file;
    };
    const Case cases[] = {
        {0, kUpRight, "Data/car_UpRight.cur"},
        {0, kDownRight, "Data/car_DownRight.cur"},
        {1, kDownLeft, "Data/car_DownLeft.cur"},
        {1, kUpLeft, "Data/car_UpLeft.cur"},
        {2, kUpRight, "Data/man_R.cur"},
        {2, kDownRight, "Data/man_R.cur"},
        {2, kDownLeft, "Data/man_L.cur"},
        {2, kUpLeft, "Data/man_L.cur"},
        {3, kDownRight, "Data/bike_R.cur"},
        {3, kUpLeft, "Data/bike_L.cur"},
        {4, kUpRight, std::nullopt},
        {-1, kDownLeft, std::nullopt},
        {0, 4, std::nullopt},
        {5, kUpRight, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto file = CursorFileFor(c.kind, c.direction);
        EXPECT_EQ(file ? std::optional<std::string>(*file) : std::nullopt, c.file)
            << "kind " << c.kind << " direction " << c.direction;
    }
}

TEST(UpdateDirection, FollowsTheFourOrderedRulesAroundTheReference) {
    const Point ref{100, 100};
    struct Case {
        Point to;
        int32_t before;
        int kind;
        int32_t after;
        std::optional<std::string> file;  // pointer file set, if any
        bool refMoves;
    };
    const Case cases[] = {
        // Within 20 pixels in both axes: nothing changes, the reference stays.
        {{120, 120}, kUpLeft, 0, kUpLeft, std::nullopt, false},
        {{80, 80}, kDownRight, 0, kDownRight, std::nullopt, false},
        // Straight right or left counts as downward.
        {{121, 100}, kUpLeft, 0, kDownRight, "Data/car_DownRight.cur", true},
        {{79, 100}, kUpRight, 0, kDownLeft, "Data/car_DownLeft.cur", true},
        {{100, 79}, kDownLeft, 0, kUpRight, "Data/car_UpRight.cur", true},
        {{95, 121}, kUpRight, 0, kDownLeft, "Data/car_DownLeft.cur", true},
        {{125, 70}, kDownLeft, 0, kUpRight, "Data/car_UpRight.cur", true},
        {{120, 121}, kUpLeft, 0, kDownRight, "Data/car_DownRight.cur", true},
        {{79, 90}, kUpRight, 0, kUpLeft, "Data/car_UpLeft.cur", true},
        // Already facing the new way: no rule fires, but the reference moves.
        {{150, 150}, kDownRight, 0, kDownRight, std::nullopt, true},
        // Walking: both right-hand headings use the same picture, set again on a turn.
        {{121, 100}, kUpRight, 2, kDownRight, "Data/man_R.cur", true},
        {{60, 60}, kDownLeft, 2, kUpLeft, "Data/man_L.cur", true},
        // A rest row never changes the pointer, yet the heading follows the movement.
        {{100, 200}, kUpRight, 4, kDownRight, std::nullopt, true},
        {{0, 0}, kDownRight, -1, kUpLeft, std::nullopt, true},
    };
    for (const Case& c : cases) {
        const DirectionUpdate u = UpdateDirection(c.to, ref, c.before, c.kind);
        SCOPED_TRACE(testing::Message() << "to (" << c.to.x << "," << c.to.y << ") kind " << c.kind
                                        << " from " << c.before);
        EXPECT_EQ(u.direction, c.after);
        EXPECT_EQ(u.file ? std::optional<std::string>(*u.file) : std::nullopt, c.file);
        EXPECT_EQ(u.ref, c.refMoves ? c.to : ref);
    }
}

TEST(UpdateDirection, SlowDriftTurnsOnceItAddsUpPastTheDeadZone) {
    Point ref{0, 0};
    int32_t direction = kUpRight;
    int turns = 0;
    for (int x = 7; x <= 28; x += 7) {  // 7, 14, 21, 28 pixels downward-right
        const DirectionUpdate u = UpdateDirection(Point{x, x}, ref, direction, 0);
        if (u.file) ++turns;
        direction = u.direction;
        ref = u.ref;
    }
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(direction, kDownRight);
    EXPECT_EQ(ref, (Point{21, 21}));  // moved when the zone was first left
}

}  // namespace
}  // namespace torvenik
