#include "scalebar/scale_bar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace torvenik {
namespace {

constexpr uint32_t kPaper = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kGrey = 0xFF777777;  // the grey of a tile map's scale box

// A map drawn for a test: rectangles of ink on paper, with fractional edges blended by the
// share of each pixel they cover (as an antialiasing painter does).
struct Map {
    OwnedPicture picture;
    explicit Map(int32_t w = 400, int32_t h = 360, uint32_t paper = kPaper)
        : picture(w, h, paper) {}

    // Ink over [x0, x1) x [y0, y1).
    void Fill(double x0, double y0, double x1, double y1, uint32_t ink = kBlack) {
        for (int32_t y = static_cast<int32_t>(std::floor(y0)); y < std::ceil(y1); ++y) {
            for (int32_t x = static_cast<int32_t>(std::floor(x0)); x < std::ceil(x1); ++x) {
                const double cover = (std::min<double>(x + 1, x1) - std::max<double>(x, x0)) *
                                     (std::min<double>(y + 1, y1) - std::max<double>(y, y0));
                uint32_t& px = picture.At(x, y);
                const auto mix = [&](int a, int b) {
                    return static_cast<int>(std::lround(a + (b - a) * cover));
                };
                px = OpaqueRgb(mix(RedOf(px), RedOf(ink)), mix(GreenOf(px), GreenOf(ink)),
                               mix(BlueOf(px), BlueOf(ink)));
            }
        }
    }
    // Pixels x0..x1, y0..y1 inclusive.
    void Box(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t ink = kBlack) {
        Fill(x0, y0, x1 + 1, y1 + 1, ink);
    }
    // A word of blocky letters 7 pixels tall starting at (x, y), each letter 5 wide with
    // a gap of 2: strokes as thick as the bar's and as dark.
    void Word(int32_t x, int32_t y, int letters, int32_t stroke = 1) {
        for (int i = 0; i < letters; ++i) {
            const int32_t l = x + 7 * i;
            Box(l, y, l + stroke - 1, y + 6);          // stem
            Box(l, y, l + 4, y + stroke - 1);          // top
            Box(l, y + 6 - stroke + 1, l + 4, y + 6);  // foot
        }
    }
};

struct Case {
    std::string name;
    std::function<void(Map&)> draw;
    Point at;
    int32_t pixels;  // -1: nothing bar-like
};

std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

class ScaleBarTable : public testing::TestWithParam<Case> {};

TEST_P(ScaleBarTable, FindsTheBarsLength) {
    const Case& c = GetParam();
    Map map;
    c.draw(map);
    const std::optional<ScaleBar> bar = FindScaleBar(map.picture.View(), c.at);
    if (c.pixels < 0) {
        EXPECT_FALSE(bar.has_value()) << "found " << bar->Pixels() << " pixels";
    } else {
        ASSERT_TRUE(bar.has_value());
        EXPECT_EQ(bar->Pixels(), c.pixels);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bars, ScaleBarTable,
    testing::Values(
        // A web map's line with end ticks, the pointer on the line and three pixels below.
        Case{"LineWithEndTicks",
             [](Map& m) {
                 m.Box(50, 60, 150, 61);
                 m.Box(50, 54, 50, 67);
                 m.Box(150, 54, 150, 67);
             },
             {100, 60},
             100},
        Case{"PointerBesideTheLine",
             [](Map& m) {
                 m.Box(50, 60, 150, 61);
                 m.Box(50, 54, 50, 67);
                 m.Box(150, 54, 150, 67);
             },
             {97, 64},
             100},
        // Ticks rising at both ends with their labels above, and the unit after the line.
        Case{"TicksWithLabelsAbove",
             [](Map& m) {
                 m.Box(60, 100, 260, 102);
                 m.Box(60, 90, 61, 102);
                 m.Box(259, 90, 260, 102);
                 m.Word(57, 80, 1);
                 m.Word(245, 80, 3);
                 m.Word(265, 97, 2);  // "km", three pixels after the end
             },
             {150, 101},
             200},
        // The pointer on an end tick: the line through it is still the bar.
        Case{"PointerOnTheEndTick",
             [](Map& m) {
                 m.Box(60, 100, 260, 102);
                 m.Box(60, 90, 61, 102);
                 m.Box(259, 90, 260, 102);
             },
             {60, 93},
             200},
        // A box open at the top with its text inside, in a tile map's grey.
        Case{"BoxOpenAtTheTop",
             [](Map& m) {
                 m.Box(20, 200, 219, 201, kGrey);
                 m.Box(20, 184, 21, 201, kGrey);
                 m.Box(218, 184, 219, 201, kGrey);
                 m.Word(30, 188, 4);
             },
             {120, 201},
             199},
        // A paper map's bar: outlined, its segments black and white; the pointer inside a
        // white segment, two pixels from the outline.
        Case{"AlternatingSegments",
             [](Map& m) {
                 m.Box(30, 150, 149, 150);
                 m.Box(30, 155, 149, 155);
                 m.Box(30, 150, 30, 155);
                 m.Box(149, 150, 149, 155);
                 m.Box(30, 150, 59, 155);
                 m.Box(90, 150, 119, 155);
                 m.Word(26, 140, 1);
                 m.Word(144, 140, 3);
             },
             {75, 153},
             119},
        // A vertical bar, four pixels thick.
        Case{"Vertical",
             [](Map& m) {
                 m.Box(300, 40, 303, 190);
                 m.Box(294, 40, 309, 40);
                 m.Box(294, 190, 309, 190);
             },
             {301, 120},
             150},
        // Antialiased lines with fractional ends: an end pixel counts when half of it is
        // covered, as the hand capture would place it.
        Case{"AntialiasedNarrow",
             [](Map& m) {
                 // The ticks stop at the line, so that no pixel is inked twice.
                 m.Fill(40.3, 50.2, 140.3, 52.4);
                 for (const double x : {40.3, 139.1}) {
                     m.Fill(x, 44.2, x + 1.2, 50.2);
                     m.Fill(x, 52.4, x + 1.2, 58.4);
                 }
             },
             {90, 51},
             99},
        Case{"AntialiasedWideAtScaleTwo",
             [](Map& m) {
                 m.Fill(30.7, 120.6, 330.7, 124.6);
                 m.Word(32, 100, 1, 2);
                 m.Word(300, 100, 4, 2);
             },
             {200, 122},
             299},
        // A grey line on coloured paper (a map's land), with a road beside it.
        Case{"GreyOnColouredPaper",
             [](Map& m) {
                 m.Fill(0, 0, 400, 360, 0xFFF2EFE9);
                 m.Box(100, 300, 100, 340, 0xFFE0A060);
                 m.Box(110, 320, 190, 321, kGrey);
                 m.Box(110, 316, 110, 321, kGrey);
                 m.Box(190, 316, 190, 321, kGrey);
             },
             {150, 320},
             80},
        // Nothing bar-like: paper, text, a dark area, a line that leaves the picture, a
        // slanted line, a line too short.
        Case{"BlankPaper", [](Map&) {}, {200, 200}, -1},
        Case{"TextOnly", [](Map& m) { m.Word(100, 100, 8); }, {110, 103}, -1},
        Case{"DarkArea", [](Map& m) { m.Box(100, 100, 300, 200); }, {200, 150}, -1},
        Case{"LineLeavesThePicture", [](Map& m) { m.Box(250, 60, 399, 61); }, {300, 60}, -1},
        Case{"SlantedLine",
             [](Map& m) {
                 for (int32_t i = 0; i < 150; ++i)
                     m.Box(100 + i, 100 + i / 3, 101 + i, 101 + i / 3);
             },
             {150, 116},
             -1},
        Case{"TooShort", [](Map& m) { m.Box(100, 100, 120, 101); }, {110, 100}, -1}),
    CaseName);

TEST(ScaleBar, EndsLieOnTheLineSoAHandCaptureBetweenThemAgrees) {
    Map map;
    map.Box(50, 60, 150, 61);
    map.Box(50, 54, 50, 67);
    map.Box(150, 54, 150, 67);
    const std::optional<ScaleBar> bar = FindScaleBar(map.picture.View(), {120, 61});
    ASSERT_TRUE(bar.has_value());
    EXPECT_EQ(bar->first, (Point{50, 60}));
    EXPECT_EQ(bar->last, (Point{150, 60}));
    EXPECT_FALSE(bar->vertical);
    EXPECT_EQ(bar->thickness, 2);
    EXPECT_EQ(PixelDistance(bar->first, bar->last), 100);
}

TEST(ScaleBar, PointerOutsideThePictureFindsNothing) {
    Map map;
    map.Box(50, 60, 150, 61);
    EXPECT_FALSE(FindScaleBar(map.picture.View(), {-1, 60}).has_value());
    EXPECT_FALSE(FindScaleBar(map.picture.View(), {400, 60}).has_value());
}

}  // namespace
}  // namespace torvenik
