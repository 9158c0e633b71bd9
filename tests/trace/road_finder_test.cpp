#include "trace/road_finder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "road_pictures.h"
#include "trace/smoothed_length.h"

namespace torvenik {
namespace {

using roads::Line;
using roads::RoadStyle;
using roads::XY;

using roads::kPi;
using roads::PixelAt;

struct Measured {
    double pixels = 0;
    bool anyStraight = false;
};

// What the user does: the first point samples the road, each next point ends a leg and
// fixes the next one there.
Measured Follow(const OwnedPicture& picture, const std::vector<Point>& points) {
    RoadFinder finder;
    finder.SetPicture(picture.View());
    finder.TakeColoursAt(points.front());
    finder.FixAt(points.front());
    Measured m;
    for (size_t i = 1; i < points.size(); ++i) {
        const RoadLeg leg = finder.LegTo(points[i]);
        m.pixels += leg.pixels;
        m.anyStraight = m.anyStraight || leg.straight;
        finder.FixAt(points[i]);
    }
    return m;
}

struct RoadCase {
    std::string name;
    Line line;
    RoadStyle style;
    uint32_t background;
    std::vector<double> stops;  // arc lengths of the start, waypoints and end
    bool label = false;
    int noise = 0;
    double tolerance = 0.005;  // of the true length
};

std::vector<RoadCase> Cases() {
    std::vector<RoadCase> cases;
    const auto add = [&](std::string name, Line line, RoadStyle style, uint32_t background,
                         std::vector<double> stops) {
        cases.push_back(
            RoadCase{std::move(name), std::move(line), style, background, std::move(stops)});
        return &cases.back();
    };
    const double arc350 = 80 * (350.0 / 180 * kPi);
    add("straight black line, 3 px", roads::Straight({20, 100.5}, {380, 100.5}), {3, 0x202020},
        0xFFFFFF, {20, 340});
    add("shallow slope 1:7, 2 px antialiased", roads::Straight({10, 60}, {390, 60 + 380 / 7.0}),
        {2, 0xC02020}, 0xF8F4E8, {15, 365});
    add("circle of radius 80, a waypoint half way", roads::Arc({200, 150}, 80, 0, 2 * kPi),
        {6, 0xFFFFFF, 1.5, 0x999999}, 0xEEEAE0, {0, arc350 / 2, arc350});
    add("S-curves, 4 px red on cream", roads::Wave({20, 150}, 360, 60, 1.5), {4, 0xD03030},
        0xFAF3DC, {15, 0});
    add("hairpin, 8 px yellow with casing",
        roads::Join({roads::Straight({60, 80}, {320, 80}),
                     roads::Arc({0, 0}, 40, -kPi / 2, kPi / 2),
                     roads::Straight({0, 0}, {-260, 0})}),
        {8, 0xF6E05A, 1.5, 0xB09020}, 0xF2EFE9, {20, 260 + 20 * kPi, 0});
    auto* label =
        add("white road with casing and a label over it", roads::Straight({10, 40}, {390, 260}),
            {12, 0xFFFFFF, 1.5, 0xA0A0A0}, 0xE8F0D8, {20, 0});
    label->label = true;
    add("dashed 3 px track", roads::Arc({200, 300}, 220, -kPi * 0.85, -kPi * 0.15),
        {3, 0x604020, 0, 0, 5}, 0xFFFFFF, {12.5, 452.5});  // in the middle of dashes
    add("14 px wide road, a quarter circle", roads::Arc({40, 280}, 230, -kPi / 2, 0),
        {14, 0xFFD080, 1.0, 0x806040}, 0xF4F0E8, {10, 0});
    auto* noisy = add("grainy scan of a 4 px black line", roads::Wave({20, 150}, 360, 40, 1.0),
                      {4, 0x181818}, 0xF0E8D8, {15, 0});
    noisy->noise = 18;
    for (RoadCase& c : cases) {
        const double length = roads::LineLength(c.line);
        if (c.stops.back() <= 0) c.stops.back() = length - c.stops.front();
    }
    return cases;
}

void PrintTo(const RoadCase& c, std::ostream* os) {
    *os << c.name;
}

class FollowRoad : public ::testing::TestWithParam<RoadCase> {};

// A road of known length, followed from its start through its waypoints to its end,
// measures its length on the line, not on the staircase of its pixels.
TEST_P(FollowRoad, MeasuresTheDrawnLength) {
    const RoadCase& c = GetParam();
    OwnedPicture picture(400, 300, 0xFF000000u | c.background);
    roads::DrawRoad(picture, c.line, c.style);
    if (c.label) {
        const XY mid = roads::PointAt(c.line, roads::LineLength(c.line) / 2);
        roads::DrawLabel(picture, mid, 3, 10, 0x303030);
    }
    if (c.noise) roads::AddNoise(picture, c.noise, 7);
    std::vector<Point> points;
    for (double s : c.stops) points.push_back(PixelAt(roads::PointAt(c.line, s)));
    const double truth = c.stops.back() - c.stops.front();
    const Measured m = Follow(picture, points);
    EXPECT_FALSE(m.anyStraight);
    EXPECT_NEAR(m.pixels, truth, truth * c.tolerance)
        << "error " << (m.pixels / truth - 1) * 100 << " %";
}

INSTANTIATE_TEST_SUITE_P(Roads, FollowRoad, ::testing::ValuesIn(Cases()),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

// A 45° road of n diagonal pixels is n √2 long; a straight one of n pixels n long.
TEST(SmoothedPathLength, DiagonalAndStraightPixelsKeepTheirLength) {
    std::vector<Point> diagonal, straight;
    for (int i = 0; i <= 200; ++i) diagonal.push_back({i, i}), straight.push_back({i, 7});
    EXPECT_NEAR(SmoothedPathLength(diagonal), 200 * std::sqrt(2.0), 200 * std::sqrt(2.0) * 0.005);
    EXPECT_NEAR(SmoothedPathLength(straight), 200, 1e-9);
    EXPECT_EQ(SmoothedPathLength({{3, 4}}), 0);
}

TEST(FollowRoad, FortyFiveDegreeRoadOfNDiagonalPixels) {
    OwnedPicture picture(300, 300, 0xFFFFFFFFu);
    for (int i = 0; i < 300; ++i) picture.At(i, i) = 0xFF2040C0u;
    const Measured m = Follow(picture, {{20, 20}, {270, 270}});
    EXPECT_NEAR(m.pixels, 250 * std::sqrt(2.0), 250 * std::sqrt(2.0) * 0.005);
}

// Where no road of the start's colour joins the two points, or the road found winds more
// than three times the straight distance, the leg is the straight segment and says so.
TEST(FollowRoad, FallsBackToTheStraightSegment) {
    OwnedPicture picture(400, 300, 0xFFFFFFFFu);
    // Two roads that do not meet, and a U whose arms end 40 px apart.
    roads::DrawRoad(picture, roads::Straight({20, 50}, {180, 50}), {4, 0x202020});
    roads::DrawRoad(picture, roads::Straight({220, 50}, {380, 50}), {4, 0x202020});
    roads::DrawRoad(
        picture,
        roads::Join({roads::Straight({180, 140}, {180, 280}), roads::Straight({0, 0}, {40, 0}),
                     roads::Straight({0, 0}, {0, -140})}),
        {4, 0x202020});
    RoadFinder finder;
    finder.SetPicture(picture.View());
    ASSERT_TRUE(finder.TakeColoursAt({30, 50}));
    finder.FixAt({30, 50});
    RoadLeg leg = finder.LegTo({370, 50});
    EXPECT_TRUE(leg.straight);
    EXPECT_NEAR(leg.pixels, 340, 1.0);
    leg = finder.LegTo({170, 50});
    EXPECT_FALSE(leg.straight);
    EXPECT_NEAR(leg.pixels, 140, 1.0);

    finder.FixAt({180, 150});
    leg = finder.LegTo({220, 150});
    EXPECT_TRUE(leg.straight) << leg.pixels;
    leg = finder.LegTo({220, 270});  // round the bottom is less than three times the gap
    EXPECT_FALSE(leg.straight);
    EXPECT_NEAR(leg.pixels, 130 + 40 + 10, 8.0);  // less the two corners cut

    // A point on empty paper samples no road: every leg is straight.
    EXPECT_FALSE(finder.TakeColoursAt({100, 200}));
    finder.FixAt({100, 200});
    EXPECT_TRUE(finder.LegTo({30, 50}).straight);
}

// A road broken for less than the longest gap (22 px of a label's box) is followed across
// the break, as is the way onto it from a point that far beside it; a longer break is not.
TEST(FollowRoad, CrossesBreaksUpToTheLongestGap) {
    struct Break {
        int gap;
        bool crossed;
    };
    for (const Break b : {Break{26, true}, Break{34, false}}) {
        OwnedPicture picture(400, 200, 0xFFFFFFFFu);
        roads::DrawRoad(picture, roads::Straight({20, 100.5}, {190, 100.5}), {4, 0x202020});
        roads::DrawRoad(picture, roads::Straight({190.0 + b.gap, 100.5}, {380, 100.5}),
                        {4, 0x202020});
        RoadFinder finder;
        finder.SetPicture(picture.View());
        ASSERT_TRUE(finder.TakeColoursAt({40, 100}));
        finder.FixAt({40, 100});
        RoadLeg leg = finder.LegTo({360, 100});
        EXPECT_EQ(leg.straight, !b.crossed) << "gap " << b.gap;
        EXPECT_NEAR(leg.pixels, 320, 3.2) << "gap " << b.gap;
        if (!b.crossed) continue;
        // From 22 px above the road: down onto it, then along it.
        finder.FixAt({100, 77});
        leg = finder.LegTo({300, 100});
        EXPECT_FALSE(leg.straight);
        EXPECT_GT(leg.pixels, 200);
        EXPECT_LT(leg.pixels, 240);
    }
}

// The colour is the road's, not the label's, the casing's or the background's, wherever
// the click falls on the road.
TEST(SampleRoadColours, TakesTheRoadNotItsSurroundings) {
    OwnedPicture picture(200, 100, 0xFFF2EFE9u);
    roads::DrawRoad(picture, roads::Straight({0, 50}, {200, 50}), {10, 0xFFFFFF, 2, 0x999999});
    roads::DrawLabel(picture, {100, 50}, 2, 8, 0x333333);
    for (const Point p : {Point{40, 50}, Point{40, 46}, Point{100, 50}, Point{160, 53}}) {
        RoadColours colours;
        ASSERT_TRUE(SampleRoadColours(picture.View(), p, colours)) << p.x << "," << p.y;
        EXPECT_EQ(colours.road, 0xFFFFFFu)
            << std::hex << colours.road << " at " << std::dec << p.x << "," << p.y;
    }
}

}  // namespace
}  // namespace torvenik
