/*
 * Tests how a measured road is drawn and recorded. LinePixelRuns turns two points into pixel runs,
 * and PixelsOf flattens one-row runs into a set so that gaps, repeats and width can be checked.
 * RoadTrace keeps distinct samples from each Begin and changes its generation on every restart or
 * clear. Through EngineRig, the engine's trace, scale label, capture box and straight-line preview
 * are followed tick by tick: Shift starts or resumes, Space pauses and Ctrl ends.
 */
#include "engine/road_trace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "fake_engine_host.h"

namespace torvenik {
namespace {

using test::EngineRig;
using K = InputKey;
using Pixel = std::pair<int32_t, int32_t>;

// Only for thin lines: each run must be one row high, and a pixel inserted twice means two runs
// overlap, which fails the test.
std::set<Pixel> PixelsOf(const std::vector<WindowRect>& runs) {
    std::set<Pixel> pixels;
    for (const WindowRect& r : runs) {
        EXPECT_EQ(r.height, 1);
        for (int32_t x = r.left; x < r.left + r.width; ++x) {
            EXPECT_TRUE(pixels.insert({x, r.top}).second) << "pixel drawn twice";
        }
    }
    return pixels;
}

TEST(LinePixelRuns, CoversBothEndsAsAThinConnectedLine) {
    struct Case {
        Point a, b;
        size_t runs;  // rows of a horizontal stretch join into one run
    };
    // Expected run counts are the number of rows crossed: {10,0} to {0,4} spans y 0..4, so 5 runs;
    // the 7-by-7 diagonal puts one pixel per row, so 8 runs; {1919,1079} to {0,0} crosses 1080
    // rows.
    const Case cases[] = {
        {{5, 5}, {5, 5}, 1},     {{0, 0}, {9, 0}, 1},          {{9, 3}, {0, 3}, 1},
        {{0, 0}, {0, 9}, 10},    {{0, 0}, {7, 7}, 8},          {{10, 0}, {0, 4}, 5},
        {{-20, -5}, {13, 2}, 8}, {{1919, 1079}, {0, 0}, 1080},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.a.x << "," << c.a.y << " to " << c.b.x << "," << c.b.y);
        const std::vector<WindowRect> runs = LinePixelRuns(c.a, c.b);
        EXPECT_EQ(runs.size(), c.runs);
        const std::set<Pixel> pixels = PixelsOf(runs);
        EXPECT_TRUE(pixels.count({c.a.x, c.a.y}));
        EXPECT_TRUE(pixels.count({c.b.x, c.b.y}));
        // One pixel per step of the longer axis: thin, and no gaps.
        const size_t longer =
            static_cast<size_t>(std::max(std::abs(c.b.x - c.a.x), std::abs(c.b.y - c.a.y)));
        // For {-20,-5} to {13,2} the longer axis is 33, so exactly 34 pixels.
        EXPECT_EQ(pixels.size(), longer + 1);
        for (const Pixel& p : pixels) {
            // Every pixel but the start must touch another pixel of the set among its eight
            // neighbours, so a pixel cut off by a gap fails.
            if (p == Pixel{c.a.x, c.a.y}) continue;
            bool touches = false;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    touches =
                        touches || ((dx || dy) && pixels.count({p.first + dx, p.second + dy}));
            EXPECT_TRUE(touches) << p.first << "," << p.second;
        }
    }
}

// At scale 2 the line is two device pixels wide: every pixel of the thin line, grown to a
// square of that size (its own pixel at the top left's lower right).
TEST(LinePixelRuns, AWiderLineCoversTheThinLinesPixelsAsSquares) {
    for (const int32_t width : {2, 3}) {
        SCOPED_TRACE(width);
        const Point a{3, 4}, b{17, 9};
        const std::set<Pixel> thin = PixelsOf(LinePixelRuns(a, b));
        std::set<Pixel> wide;  // the squares overlap: every pixel once
        for (const WindowRect& r : LinePixelRuns(a, b, width)) {
            EXPECT_EQ(r.height, width);
            for (int32_t x = r.left; x < r.left + r.width; ++x)
                for (int32_t y = r.top; y < r.top + r.height; ++y) wide.insert({x, y});
        }
        // Width 2 gives before 0, so each square grows right and down from the thin pixel; width 3
        // gives before 1, so the square is centred on it.
        const int32_t before = (width - 1) / 2;
        std::set<Pixel> expected;
        for (const Pixel& p : thin)
            for (int dx = 0; dx < width; ++dx)
                for (int dy = 0; dy < width; ++dy)
                    expected.insert({p.first - before + dx, p.second - before + dy});
        EXPECT_EQ(wide, expected);
    }
}

TEST(LinePixelRuns, ABogusStepDrawsNothing) {
    // A step longer than kLongestDrawnStep on either axis draws nothing; exactly that length still
    // draws.
    EXPECT_TRUE(LinePixelRuns({0, 0}, {kLongestDrawnStep + 1, 0}).empty());
    EXPECT_TRUE(LinePixelRuns({0, -kLongestDrawnStep}, {0, 1}).empty());
    EXPECT_FALSE(LinePixelRuns({0, 0}, {kLongestDrawnStep, 0}).empty());
}

TEST(RoadTrace, KeepsDistinctSamplesAndAnnouncesEveryRestart) {
    RoadTrace t;
    t.Add({1, 1});  // before a start: nothing
    EXPECT_TRUE(t.Empty());
    t.Begin({0, 0});
    const uint32_t first = t.Generation();
    // Only a repeat of the last kept point is dropped: {3,4} twice keeps one, but the return to
    // {0,0} is kept.
    t.Add({0, 0});
    t.Add({3, 4});
    t.Add({3, 4});
    t.Add({0, 0});
    EXPECT_EQ(t.Points(), (std::vector<Point>{{0, 0}, {3, 4}, {0, 0}}));
    t.Begin({7, 7});
    // Begin discards the old road, keeps only its own point and gives a new generation.
    EXPECT_NE(t.Generation(), first);
    EXPECT_EQ(t.Points(), (std::vector<Point>{{7, 7}}));
    const uint32_t second = t.Generation();
    t.Clear();
    EXPECT_TRUE(t.Empty());
    // Clear changes the generation as well.
    EXPECT_NE(t.Generation(), second);
}

// The engine keeps the road since the start or the last resume, and shows none while
// paused, after the end and after a cancel.
TEST(MeasureEngineTrace, FollowsTheRoadFromEachStartOrResumeAndGoesAtPauseEndAndCancel) {
    EngineRig r;
    r.Tick({0, 0}, {K::Shift});
    EXPECT_EQ(r.host.Trace(), (std::vector<Point>{{0, 0}}));
    r.Tick({10, 0});
    r.Tick({10, 0});  // resting adds nothing
    r.Tick({10, 20});
    EXPECT_EQ(r.host.Trace(), (std::vector<Point>{{0, 0}, {10, 0}, {10, 20}}));
    EXPECT_EQ(r.engine.Trace().Points(), r.host.Trace());

    // Space pauses and the shown trace empties at once.
    r.Tick({10, 20}, {K::Space});
    EXPECT_TRUE(r.State().Paused);
    EXPECT_TRUE(r.host.Trace().empty());
    r.Tick({50, 50});  // the pointer moves the map: not traced
    EXPECT_TRUE(r.host.Trace().empty());

    // Shift resumes, and the trace restarts at the resume point, not from the earlier road.
    r.Tick({60, 60}, {K::Shift});
    r.Tick({60, 70});
    EXPECT_EQ(r.host.Trace(), (std::vector<Point>{{60, 60}, {60, 70}}));
    r.Tick({60, 70}, {K::Ctrl});
    // Ctrl ends the road with one store, and both the host's and the engine's trace are emptied.
    EXPECT_EQ(r.host.stores.size(), 1u);
    EXPECT_TRUE(r.host.Trace().empty());
    EXPECT_TRUE(r.engine.Trace().Empty());

    // Ctrl while minimised cancels the road: the trace goes too.
    r.host.options.minimized = true;
    r.host.mainMinimized = true;
    r.Tick({0, 0}, {K::Shift});
    r.Tick({5, 5});
    EXPECT_EQ(r.host.Trace().size(), 2u);
    r.Tick({5, 5}, {K::Ctrl});
    EXPECT_FALSE(r.State().Measuring);
    EXPECT_TRUE(r.host.Trace().empty());
}

TEST(MeasureEngineCapture, TheLabelCountsThePixelsSoFarAndTheBoxGetsOnlyTheEnd) {
    EngineRig r;
    // With these leg values Shift starts a scale capture, as the 1Km label shows.
    r.host.currentLeg = -1;
    r.host.savedLeg = 0;
    r.Tick({0, 0}, {K::Shift});
    EXPECT_EQ(r.host.lblShukushakuText, "1Km/0pixel");
    const struct {
        Point at;
        const char* label;
    } steps[] = {{{3, 4}, "1Km/5pixel"},
                 {{30, 40}, "1Km/50pixel"},
                 {{1, 1}, "1Km/1pixel"},
                 {{100, 100}, "1Km/141pixel"}};
    for (const auto& s : steps) {
        r.Tick(s.at);
        EXPECT_EQ(r.host.lblShukushakuText, s.label);
        EXPECT_EQ(r.host.pixelText, "0");  // the box waits for the end
    }
    r.Tick({100, 100}, {K::Ctrl});
    EXPECT_EQ(r.host.pixelText, "141");
    EXPECT_EQ(r.host.captureScaleText, "1Km/141pixel");
}

TEST(MeasureEngineStraight, APreviewFollowsThePointerBetweenTheTwoPoints) {
    EngineRig r;
    r.host.measureMode = 1;
    r.Tick({10, 20});
    // Before a first point is set, no preview is drawn.
    EXPECT_FALSE(r.host.straightPreview);
    r.Tick({10, 20}, {K::Shift});
    r.Tick({30, 20});
    EXPECT_EQ(r.host.straightPreview, (Point{30, 20}));
    r.Tick({40, 60});
    EXPECT_EQ(r.host.straightPreview, (Point{40, 60}));
    r.Tick({40, 60}, {K::Ctrl});
    EXPECT_FALSE(r.host.straightPreview);
    ASSERT_EQ(r.host.straightResults.size(), 1u);
    EXPECT_EQ(r.host.straightResults[0].StraightEnd, (Point{40, 60}));

    // A scale capture taking over a first point removes the preview too.
    r.Tick({0, 0}, {K::Shift});
    r.Tick({5, 0});
    ASSERT_TRUE(r.host.straightPreview);
    r.host.currentLeg = -1;
    // Shift on a pending first point, with currentLeg -1, switches to scale capture.
    r.Tick({5, 0}, {K::Shift});
    EXPECT_TRUE(r.State().CapturingScale);
    EXPECT_FALSE(r.host.straightPreview);
}

}  // namespace
}  // namespace torvenik
