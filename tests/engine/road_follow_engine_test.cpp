#include <gtest/gtest.h>

#include <cmath>

#include "engine/measure_engine.h"
#include "engine/road_follow.h"
#include "fake_engine_host.h"

namespace torvenik {
namespace {

using test::EngineRig;
using K = InputKey;

// A white picture with a black road 4 px wide: along y = 50 from x = 10 to 300, then
// down x = 300 to y = 250 (an L, 290 + 200 px along its middle, less the corner cut).
OwnedPicture LRoad() {
    OwnedPicture picture(400, 300, 0xFFFFFFFFu);
    for (int x = 10; x <= 301; ++x)
        for (int y = 49; y <= 52; ++y) picture.At(x, y) = 0xFF101010u;
    for (int y = 49; y <= 250; ++y)
        for (int x = 299; x <= 302; ++x) picture.At(x, y) = 0xFF101010u;
    return picture;
}

struct FollowRig : EngineRig {
    OwnedPicture picture = LRoad();
    FollowRig() {
        engine.SetFollowRoads(true);
        engine.SetFollowPicture(picture.View());
    }
};

// Shift starts on the road, the line and the running length follow the road to the
// pointer at every motion (the readout showing as it moves), a click fixes a waypoint and
// Ctrl stores the followed length in the row as any road does.
TEST(MeasureEngineFollow, FollowsTheRoadThroughAWaypointAndStoresItsLength) {
    FollowRig r;  // ScaleFactor 100 m / 50 px = 2
    r.Tick({20, 50}, {K::Shift});
    ASSERT_TRUE(r.State().Measuring);
    EXPECT_TRUE(PlacingRoadPoint(r.State()));
    const int readouts = r.host.readouts;
    r.Tick({200, 51});
    EXPECT_NEAR(static_cast<double>(r.State().SegmentPixels), 180, 2);
    EXPECT_GT(r.host.readouts, readouts);
    ASSERT_NE(r.host.traceShown, nullptr);
    EXPECT_TRUE(r.host.traceShown->Replaced());
    EXPECT_EQ(r.host.Trace().front(), (Point{20, 50}));

    r.Tick({300, 60}, {K::LeftButton});  // a waypoint just round the corner
    EXPECT_EQ(r.engine.Follow().Waypoints(), 1u);
    r.Tick({300, 240});
    const double followed = static_cast<double>(r.State().SegmentPixels);
    EXPECT_NEAR(followed, 280 + 190, 6);
    EXPECT_FALSE(r.State().FollowStraight);

    r.Tick({300, 240}, {K::Ctrl});
    ASSERT_EQ(r.host.stores.size(), 1u);
    EXPECT_NEAR(static_cast<double>(r.host.stores[0].second), 2 * followed, 1e-6);
    EXPECT_FALSE(r.State().Measuring);
    EXPECT_TRUE(r.host.Trace().empty());
}

// Where no road joins, the leg is the straight segment and the state says so; Backspace
// takes back the last waypoint, and Esc gives the row back what it held.
TEST(MeasureEngineFollow, StraightWithoutARoadBackspaceAndEsc) {
    FollowRig r;
    r.Tick({20, 50}, {K::Shift});
    r.Tick({150, 50}, {K::LeftButton});
    r.Tick({150, 50});
    ASSERT_EQ(r.engine.Follow().Waypoints(), 1u);
    r.Tick({150, 200});  // white paper: no road
    EXPECT_TRUE(r.State().FollowStraight);
    EXPECT_NEAR(static_cast<double>(r.State().SegmentPixels), 130 + 150, 1);
    EXPECT_EQ(r.host.traceShown->StraightFrom(), r.host.Trace().size() - 2);

    r.Tick({250, 51}, {K::Backspace});
    EXPECT_EQ(r.engine.Follow().Waypoints(), 0u);
    EXPECT_FALSE(r.State().FollowStraight);
    EXPECT_NEAR(static_cast<double>(r.State().SegmentPixels), 230, 2);
    r.Tick({250, 51}, {K::Backspace});  // held: nothing more to take back
    EXPECT_NEAR(static_cast<double>(r.State().SegmentPixels), 230, 2);

    r.Tick({250, 51}, {K::Esc});
    EXPECT_FALSE(r.State().Measuring);
    EXPECT_EQ(r.host.restoredLegs, 1);
    EXPECT_TRUE(r.host.stores.empty());
}

// The loupe where the followed road's points are placed: before the start the first point,
// then the offset from the start, after a waypoint from that waypoint; none while the
// picture is being taken (it would be in the picture the road is found on), nor once the
// roads are no longer followed.
TEST(MeasureEngineFollow, LoupeCountsFromTheLastFixedPoint) {
    FollowRig r;
    const auto last = [&r] { return r.host.loupes.back().second; };
    r.Tick({20, 50});
    ASSERT_EQ(r.host.loupes.size(), 1u);
    EXPECT_EQ(r.host.loupes.back().first, (Point{20, 50}));
    EXPECT_EQ(last(), std::nullopt);
    r.Tick({20, 50}, {K::Shift});
    r.Tick({150, 51});
    ASSERT_TRUE(last().has_value());
    EXPECT_NEAR(last()->x, 20, 1);  // the start, on the road's middle
    EXPECT_NEAR(last()->y, 50.5, 1);
    r.Tick({300, 60}, {K::LeftButton});
    r.Tick({300, 200});
    ASSERT_TRUE(last().has_value());
    EXPECT_NEAR(last()->x, 300.5, 1);  // the waypoint round the corner
    EXPECT_NEAR(last()->y, 60, 1);
    EXPECT_EQ(r.host.loupeHides, 0);

    // A pause, then a resume whose new picture is being taken: no loupe until it is shown.
    r.Tick({300, 200}, {K::Space});
    EXPECT_EQ(r.host.loupeHides, 1);
    r.host.pictureBeingTaken = true;
    const size_t shown = r.host.loupes.size();
    r.Tick({300, 200}, {K::Shift});
    r.Tick({300, 210});
    EXPECT_EQ(r.host.loupes.size(), shown);
    r.host.pictureBeingTaken = false;
    r.engine.SetFollowPicture(r.picture.View());
    r.Tick({300, 220});
    ASSERT_EQ(r.host.loupes.size(), shown + 1);
    ASSERT_TRUE(last().has_value());
    EXPECT_NEAR(last()->y, 200, 1);  // from the resume

    // The end: the mode ends with the picture, and the loupe goes at once.
    r.Tick({300, 220}, {K::Ctrl});
    r.engine.SetFollowRoads(false);
    r.engine.LoupeUpkeep();
    EXPECT_EQ(r.host.loupeHides, 2);
}

// Off: the road is traced by hand again, sample by sample.
TEST(MeasureEngineFollow, OffTracesByHand) {
    FollowRig r;
    r.engine.SetFollowRoads(false);
    r.Tick({20, 50}, {K::Shift});
    r.Tick({20, 150});  // straight across the paper, as the hand went
    EXPECT_EQ(r.State().SegmentPixels, 100);
    EXPECT_FALSE(PlacingRoadPoint(r.State()));
}

}  // namespace
}  // namespace torvenik
