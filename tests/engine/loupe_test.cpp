#include "engine/loupe.h"

#include <gtest/gtest.h>

#include <string>

#include "sheet/route_legs.h"

namespace torvenik {
namespace {

// What the engine knows of the moment, as a table row gives it.
LoupeMoment Now(int leg, int mode, bool scaleValid, std::optional<Point> lastRoadPoint = {},
                bool pictureBeingTaken = false) {
    LoupeMoment m;
    m.currentLeg = leg;
    m.measureMode = mode;
    m.scaleValid = scaleValid;
    m.lastRoadPoint = lastRoadPoint;
    m.pictureBeingTaken = pictureBeingTaken;
    return m;
}

TEST(Loupe, ShowsWhileAPointIsAboutToBePlaced) {
    struct Case {
        std::string what;
        EngineState state;
        LoupeMoment now;
        std::optional<LoupeAim> aim;
    };
    EngineState capturing;
    capturing.CapturingScale = true;
    capturing.ScalePointA = {10, 20};
    EngineState straightSecond;
    straightSecond.StraightPending = true;
    straightSecond.StraightStart = {30, 40};
    EngineState road;
    road.Measuring = true;
    EngineState paused;
    paused.Paused = true;   // a capture during a pause clears Measuring
    EngineState following;  // 道をたどって測定 chosen
    following.FollowRoads = true;
    EngineState followedRoad = following;
    followedRoad.Measuring = true;
    EngineState followedPaused = followedRoad;
    followedPaused.Paused = true;
    const Case cases[] = {
        {"pixel box selected", {}, Now(kPixelBoxSelected, kRoadDistance, false), LoupeAim{}},
        {"capture's second point", capturing, Now(kPixelBoxSelected, kRoadDistance, false),
         LoupeAim{Point{10, 20}}},
        {"capture under a paused road",
         [&] {
             EngineState s = capturing;
             s.Paused = true;
             return s;
         }(),
         Now(kPixelBoxSelected, kRoadDistance, true), LoupeAim{Point{10, 20}}},
        {"straight first point", {}, Now(0, kStraightDistance, true), LoupeAim{}},
        {"straight second point", straightSecond, Now(0, kStraightDistance, true),
         LoupeAim{Point{30, 40}}},
        {"straight without a scale", {}, Now(0, kStraightDistance, false), std::nullopt},
        {"straight with nothing selected",
         {},
         Now(kNothingSelected, kStraightDistance, true),
         std::nullopt},
        {"road mode, row selected", {}, Now(0, kRoadDistance, true), std::nullopt},
        {"road running", road, Now(0, kRoadDistance, true), std::nullopt},
        {"road paused", paused, Now(0, kRoadDistance, true), std::nullopt},
        // Roads followed on the frozen picture: the start, then each waypoint and the end,
        // counted from the last point fixed.
        {"followed road's start", following, Now(0, kRoadDistance, true), LoupeAim{}},
        {"followed road's next point", followedRoad, Now(0, kRoadDistance, true, Point{50, 60}),
         LoupeAim{Point{50, 60}}},
        {"followed road paused", followedPaused, Now(0, kRoadDistance, true), std::nullopt},
        {"followed road without a scale", following, Now(0, kRoadDistance, false), std::nullopt},
        {"followed road, pixel box selected", following,
         Now(kPixelBoxSelected, kRoadDistance, false), LoupeAim{}},
        // While the frozen picture is taken the loupe would be in it.
        {"picture taken, capture", capturing,
         Now(kPixelBoxSelected, kRoadDistance, false, {}, true), std::nullopt},
        {"picture taken, straight first point",
         {},
         Now(0, kStraightDistance, true, {}, true),
         std::nullopt},
        {"picture taken, followed road", following, Now(0, kRoadDistance, true, {}, true),
         std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PointAboutToBePlaced(c.state, c.now), c.aim) << c.what;
    }
}

// The loupe never covers the hot spot and stays on the monitor at its edges and corners,
// on a monitor that does not begin at the origin (the right one of two).
TEST(Loupe, StandsBesideTheHotSpotOnTheMonitorAtEveryEdge) {
    const WindowRect monitor{1280, 100, 1920, 1080};
    const PixelSize size{170, 190};
    const int32_t right = monitor.left + monitor.width;
    const int32_t bottom = monitor.top + monitor.height;
    struct Case {
        Point hot;
        Point at;
    };
    const Case cases[] = {
        {{2000, 600}, {2000 + kLoupeGap, 600 - kLoupeGap - 190}},  // above right
        {{1280, 100}, {1280 + kLoupeGap, 100 + kLoupeGap}},        // top-left corner: below
        {{right - 1, 600}, {right - 1 - kLoupeGap - 170, 600 - kLoupeGap - 190}},
        {{right - 1, bottom - 1}, {right - 1 - kLoupeGap - 170, bottom - 1 - kLoupeGap - 190}},
        {{1280, bottom - 1}, {1280 + kLoupeGap, bottom - 1 - kLoupeGap - 190}},
        {{right - 1, 100}, {right - 1 - kLoupeGap - 170, 100 + kLoupeGap}},
    };
    for (const Case& c : cases) {
        const Point at = PlaceLoupe(c.hot, size, monitor);
        EXPECT_EQ(at, c.at) << c.hot.x << "," << c.hot.y;
    }
    // Everywhere on a grid over the monitor: inside it, and clear of the hot spot by the gap.
    for (int32_t x = monitor.left; x < right; x += 37) {
        for (int32_t y = monitor.top; y < bottom; y += 41) {
            const Point at = PlaceLoupe({x, y}, size, monitor);
            ASSERT_GE(at.x, monitor.left);
            ASSERT_GE(at.y, monitor.top);
            ASSERT_LE(at.x + size.width, right);
            ASSERT_LE(at.y + size.height, bottom);
            const bool clearInX = at.x >= x + kLoupeGap || at.x + size.width <= x - kLoupeGap;
            const bool clearInY = at.y >= y + kLoupeGap || at.y + size.height <= y - kLoupeGap;
            ASSERT_TRUE(clearInX && clearInY) << x << "," << y;
        }
    }
}

// The loupe stays put while the pointer moves a little, so that the X server does not
// repaint what it uncovers on every motion; it moves once it would fall behind or cover.
TEST(Loupe, FollowsThePointerWithSomeDrift) {
    const WindowRect monitor{0, 0, 1280, 1024};
    const PixelSize size{172, 200};
    const Point hot{600, 500};
    const Point placed = PlaceLoupe(hot, size, monitor);
    const WindowRect shown{placed.x, placed.y, size.width, size.height};
    struct Case {
        Point hot;
        bool stays;
    };
    const Case cases[] = {
        {{600, 500}, true},
        {{600 - kLoupeDrift, 500 + kLoupeDrift}, true},  // farther by the drift
        {{600 - kLoupeDrift - 1, 500}, false},           // farther still
        {{600, 500 + kLoupeDrift + 1}, false},
        {{601, 500}, false},  // nearer than the gap in x
        {{600, 499}, false},  // nearer than the gap in y
    };
    for (const Case& c : cases) {
        const Point at = FollowLoupe(c.hot, size, monitor, shown);
        EXPECT_EQ(at == placed, c.stays) << c.hot.x << "," << c.hot.y;
        if (!c.stays) {
            EXPECT_EQ(at, PlaceLoupe(c.hot, size, monitor));
        }
    }
    // Hidden, or another size (the offset's text grew): placed afresh.
    EXPECT_EQ(FollowLoupe({590, 510}, size, monitor, std::nullopt),
              PlaceLoupe({590, 510}, size, monitor));
    EXPECT_EQ(FollowLoupe({590, 510}, {180, 200}, monitor, shown),
              PlaceLoupe({590, 510}, {180, 200}, monitor));
}

TEST(Loupe, ReadsTheSquareCentredOnTheHotSpot) {
    EXPECT_EQ(LoupeArea({100, 50}), (WindowRect{90, 40, 21, 21}));
}

}  // namespace
}  // namespace torvenik
