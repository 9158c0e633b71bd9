/*
 * Tests the overlay's pure layout functions on a 1920 x 1080 screen, with no window system
 * involved. The functions covered place labels beside the cursor, choose how the readout shows,
 * lay out its window, size the snapshot around the cursor, lay out the straight-line marks and
 * scale those marks. Each test builds plain inputs, calls one function and checks every output
 * field against worked numbers.
 */
#include "engine/overlay_layout.h"

#include <gtest/gtest.h>

namespace torvenik {
namespace {

// Every flip and shift threshold in these tests is worked out from this size.
constexpr PixelSize kScreen{1920, 1080};

// Checks x and y separately, so a failure names the coordinate that is wrong.
void ExpectAt(Point actual, Point expected) {
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
}

void ExpectRect(const WindowRect& r, WindowRect expected) {
    EXPECT_EQ(r.left, expected.left);
    EXPECT_EQ(r.top, expected.top);
    EXPECT_EQ(r.width, expected.width);
    EXPECT_EQ(r.height, expected.height);
}

// The readout sits 30 px right of and below the cursor. Past the limit it flips to the far side:
// at {1831, 1038} that is 1831 - 60 - 30 = 1741 and 1038 - 13 - 30 = 995. At exactly 1830 it does
// not flip, and ends at 1860 + 60 = 1920.
TEST(OverlayPlacement, ReadoutKeepsThirtyPixelsAndFlipsNearRightAndBottomEdges) {
    struct Case {
        Point cursor;
        Point expected;
    };
    const PixelSize readout{60, 13};
    // The flip starts one pixel past 1920 - 60 - 30 = 1830 and 1080 - 13 - 30 = 1037; the
    // left and top edges never clamp.
    // clang-format off
    const Case cases[] = {
        {{100, 100}, {130, 130}},
        {{1900, 1070}, {1810, 1027}},
        {{1830, 1037}, {1860, 1067}},
        {{1831, 1038}, {1741, 995}},
        {{-50, -20}, {-20, 10}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Tags any failure with the cursor of the case.
        SCOPED_TRACE(testing::Message() << c.cursor.x << "," << c.cursor.y);
        ExpectAt(PlaceNearCursor(c.cursor, readout, kScreen), c.expected);
    }
}

// The test compares the cursor, not the placed label, with the screen size minus the label size,
// so at 1812 the label starts at 1842. Flipped, x is 1813 - 108 = 1705 with no gap, and y is 1068
// - 13 - 10 = 1045.
TEST(OverlayPlacement, CaptureLabelFlipsOnlyPastTheEdgeAndHugsTheCursor) {
    struct Case {
        Point cursor;
        Point expected;
    };
    const PixelSize label{108, 13};
    // Flips once x > 1920 - 108 = 1812 or y > 1080 - 13 = 1067.
    const Case cases[] = {
        {{100, 100}, {130, 130}},
        {{1812, 1067}, {1842, 1097}},
        {{1813, 1068}, {1705, 1045}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cursor.x << "," << c.cursor.y);
        ExpectAt(PlaceForCapture(c.cursor, label, kScreen), c.expected);
    }
}

// The main rectangle spans x 100..500 and y 100..400, edges included, so {500, 400} counts as over
// it and {501, 400} does not. The mode follows the measuring state when the main window is hidden
// or minimised. An open speeds dialog hides the readout. Without a measurement the result is Idle,
// even with paused set.
TEST(OverlayReadout, DisplayFollowsMainWindowDialogAndMeasurementState) {
    const WindowRect main{100, 100, 400, 300};
    struct Case {
        const char* name;
        Point cursor;
        bool normal, minimized, visible, speeds, measuring, paused;
        ReadoutDisplay expected;
    };
    using D = ReadoutDisplay;
    // clang-format off
    const Case cases[] = {
        //                     cursor     normal minim. visible speeds measur. paused
        {"over main window",  {300, 200}, true,  false, true,  false, true,  false, D::Hidden},
        {"on its bottom edge",{500, 400}, true,  false, true,  false, false, false, D::Hidden},
        {"just outside it",   {501, 400}, true,  false, true,  false, false, false, D::Idle},
        {"main hidden",       {300, 200}, true,  false, false, false, true,  false, D::Running},
        {"main minimised",    {300, 200}, false, true,  true,  false, true,  true,  D::Paused},
        {"speeds dialog open",{900, 900}, false, true,  false, true,  true,  false, D::Hidden},
        {"idle",              {900, 900}, true,  false, true,  false, false, true,  D::Idle},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReadoutInputs in;
        in.cursor = c.cursor;
        in.mainWindowRect = main;
        in.mainWindowNormal = c.normal;
        in.mainWindowMinimized = c.minimized;
        in.mainWindowVisible = c.visible;
        in.speedsDialogVisible = c.speeds;
        in.measuring = c.measuring;
        in.paused = c.paused;
        EXPECT_EQ(ChooseReadoutDisplay(in), c.expected);
        // Over another program's window of a Wayland desktop the idle scale would stand
        // where the pointer was last seen: it hides; what is measured does not.
        in.pointerPlaceStale = true;
        // Only Idle turns into Hidden; the other results stay the same.
        EXPECT_EQ(ChooseReadoutDisplay(in), c.expected == D::Idle ? D::Hidden : c.expected);
    }
}

// The label offsets are non-zero so that a test can tell whether a layout moved the labels or left
// them where they were.
OverlayControls SampleControls() {
    OverlayControls c;
    c.length = {70, 15};
    c.scale = {108, 13};
    c.image = {200, 130};
    c.lengthAt = {7, 8};
    c.scaleAt = {9, 10};
    return c;
}

// The window is 200 + 108 = 308 wide and as tall as the 130 px image, placed 30 px past the cursor
// at 530. Corners 0 and 1 keep the length label on top and put the scale label at 130 - 13 = 117.
// Corners 2 and 3 put the length label at 130 - 15 = 115 and the scale label on top.
TEST(OverlayReadout, PauseLayoutPutsTheLabelsInTheCornersGivenBySnapshotCorner) {
    struct Case {
        int32_t corner;
        Point length;
        Point scale;
    };
    // Window 308 x 130: the snapshot with the scale label's strip beside it.
    const Case cases[] = {
        {0, {0, 0}, {200, 117}}, {1, {0, 0}, {200, 117}},  // cursor near the bottom
        {2, {0, 115}, {200, 0}}, {3, {0, 115}, {200, 0}},
        {4, {7, 8}, {9, 10}},    {-1, {7, 8}, {9, 10}},  // unknown code: labels stay
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.corner);
        const ReadoutLayout l = LayOutReadout(ReadoutDisplay::Paused, SampleControls(), c.corner,
                                              true, {500, 500}, kScreen);
        EXPECT_EQ(l.window, (PixelSize{308, 130}));
        ExpectAt(l.windowAt, {530, 530});
        ExpectAt(l.imageAt, {0, 0});
        ExpectAt(l.lengthAt, c.length);
        ExpectAt(l.scaleAt, c.scale);
        EXPECT_TRUE(l.imageVisible);
        EXPECT_TRUE(l.lengthVisible);
        EXPECT_EQ(l.scaleVisible, std::optional<bool>(true));
        EXPECT_FALSE(l.transparent);
    }
}

// Running puts only the length label in the window and places it like the readout: 1900 - 70 - 30.
// Idle puts only the scale label there, at 10 + 30 = 40.
TEST(OverlayReadout, RunningIdleAndHiddenLayouts) {
    const OverlayControls c = SampleControls();
    const Point cursor{1900, 1070};

    const ReadoutLayout run = LayOutReadout(ReadoutDisplay::Running, c, 0, true, cursor, kScreen);
    EXPECT_EQ(run.window, c.length);
    ExpectAt(run.windowAt, {1900 - 70 - 30, 1070 - 15 - 30});
    ExpectAt(run.lengthAt, {0, 0});
    EXPECT_TRUE(run.lengthVisible);
    EXPECT_EQ(run.scaleVisible, std::optional<bool>(false));
    EXPECT_FALSE(run.imageVisible);
    EXPECT_TRUE(run.transparent);

    const ReadoutLayout idle = LayOutReadout(ReadoutDisplay::Idle, c, 0, true, {10, 10}, kScreen);
    EXPECT_EQ(idle.window, c.scale);
    ExpectAt(idle.windowAt, {40, 40});
    ExpectAt(idle.scaleAt, {0, 0});
    EXPECT_EQ(idle.scaleVisible, std::optional<bool>(true));
    EXPECT_FALSE(idle.lengthVisible);
    EXPECT_FALSE(idle.imageVisible);
    EXPECT_TRUE(idle.transparent);

    // Minimised main window without MenuMinimized: the scale label keeps its visibility.
    EXPECT_FALSE(LayOutReadout(ReadoutDisplay::Idle, c, 0, false, {10, 10}, kScreen)
                     .scaleVisible.has_value());

    // Hidden turns every label off but still gives the scale label an explicit false, not "leave
    // as is".
    const ReadoutLayout hidden = LayOutReadout(ReadoutDisplay::Hidden, c, 0, true, cursor, kScreen);
    EXPECT_FALSE(hidden.lengthVisible);
    EXPECT_EQ(hidden.scaleVisible, std::optional<bool>(false));
    EXPECT_FALSE(hidden.imageVisible);
    EXPECT_TRUE(hidden.transparent);
}

// The scale is hidden only when the window is minimised and the option is off.
TEST(OverlayReadout, IdleScaleIsShownUnlessTheMainWindowIsMinimisedWithoutTheOption) {
    struct Case {
        bool minimized, measureWhileMinimized, shown;
    };
    for (const Case& c : {Case{false, false, true}, Case{false, true, true},
                          Case{true, false, false}, Case{true, true, true}}) {
        EXPECT_EQ(ShowIdleScale(c.minimized, c.measureWhileMinimized), c.shown)
            << "minimised " << c.minimized << ", option " << c.measureWhileMinimized;
    }
}

// The half-sizes are the label plus 30 across and plus 50 down. The 6 px dot starts at the centre
// minus 3: 91 - 3 = 88 and 63 - 3 = 60.
TEST(OverlaySnapshot, CopiesARectangleCentredOnTheCursorSizedFromTheLengthLabel) {
    const SnapshotGeometry g = SnapshotAround({500, 400}, {61, 13});
    ExpectRect(g.source, {500 - 91, 400 - 63, 182, 126});  // (61+30)*2 x (13+50)*2
    ExpectRect(g.dot, {88, 60, 6, 6});                     // 6 px around the centre
}

// With a radius of 5, the window starts 5 px up and left of the point, and the disc fills the
// whole window.
TEST(OverlayStraight, FirstPointIsADiscCentredOnThePointAndNothingElse) {
    const FirstPointLayout l = LayOutFirstPoint({200, 300});
    ExpectRect(l.window, {195, 295, 10, 10});
    ExpectRect(l.disc, {0, 0, 10, 10});
    // At scale 2 the disc is 20 device pixels, still centred on the point.
    const FirstPointLayout twice = LayOutFirstPoint({200, 300}, MarkSizesAt(2));
    ExpectRect(twice.window, {190, 290, 20, 20});
    ExpectRect(twice.disc, {0, 0, 20, 20});
}

// The marks grow with the scale as the texts beside them do, in whole device pixels.
TEST(OverlayMarks, GrowWithTheScaleInWholePixels) {
    const struct {
        double ratio;
        MarkSizes sizes;
    } cases[] = {
        {0.5, {5, 1, 3}}, {1, {5, 1, 3}},  {1.25, {6, 1, 4}},
        {1.5, {8, 2, 5}}, {2, {10, 2, 6}}, {3, {15, 3, 9}},
    };
    for (const auto& c : cases) {
        const MarkSizes m = MarkSizesAt(c.ratio);
        EXPECT_EQ(m, c.sizes) << c.ratio << ": " << m.radius << " " << m.line << " " << m.dotRadius;
    }
    // The straight result's circles and the window's margin follow.
    const StraightResultLayout l =
        LayOutStraightResult({300, 200}, {500, 400}, {60, 15}, {49, 33}, kScreen, MarkSizesAt(2));
    // The radius 10 at scale 2 makes the margin 10: 300 - 10 = 290 and 200 + 2 * 10 = 220.
    ExpectRect(l.window, {290, 190, 220, 220});
    ExpectRect(l.circleA, {0, 0, 20, 20});
    ExpectAt(l.lineFrom, {10, 10});
    // At scale 2 the dot radius is 6, so the dot starts at 91 - 6 = 85 and is 12 wide.
    ExpectRect(SnapshotAround({500, 400}, {61, 13}, MarkSizesAt(2)).dot, {85, 57, 12, 12});
}

// For points only 3 px apart, the size comes from the label and button rather than the points. The
// window starts at A minus the radius, 395. The button sits 33 + 5 above the length label.
TEST(OverlayStraight, CloseThreePixelPointsGetAWindowSizedForLabelAndButton) {
    const PixelSize label{60, 15}, button{49, 33};
    const StraightResultLayout l =
        LayOutStraightResult({400, 300}, {403, 300}, label, button, kScreen);
    ExpectRect(l.window, {395, 295, 109, 96});  // 60 + 49 wide, (15 + 33) * 2 high
    ExpectAt(l.lengthAt, {24, 40});             // (109-60)/2, (96-15)/2 truncated
    ExpectAt(l.buttonAt, {24, 40 - 33 - 5});
    ExpectRect(l.circleA, {0, 0, 10, 10});
    ExpectRect(l.circleB, {3, 0, 10, 10});
    ExpectAt(l.lineFrom, {5, 5});
    ExpectAt(l.lineTo, {8, 5});
}

// Unshifted, the window would run past both edges. It is moved back to 1920 - 228 and 1080 - 96,
// while the line ends still land on the real points. The label stays centred: (228 - 60) / 2 = 84.
TEST(OverlayStraight, ResultPastTheRightAndBottomEdgesIsShiftedAndStillMarksThePoints) {
    const PixelSize label{60, 15}, button{49, 33};
    // B lies up and to the left of A; the window must still cover both.
    const Point a{1918, 1078}, b{1700, 1000};
    const StraightResultLayout l = LayOutStraightResult(a, b, label, button, kScreen);
    // Unshifted it would span 1695..1923 and 995..1091.
    ExpectRect(l.window, {1920 - 228, 1080 - 96, 228, 96});
    ExpectAt(l.lineFrom, {a.x - l.window.left, a.y - l.window.top});
    ExpectAt(l.lineTo, {b.x - l.window.left, b.y - l.window.top});
    ExpectRect(l.circleA, {l.lineFrom.x - 5, l.lineFrom.y - 5, 10, 10});
    ExpectRect(l.circleB, {l.lineTo.x - 5, l.lineTo.y - 5, 10, 10});
    ExpectAt(l.lengthAt, {84, 40});
}

}  // namespace
}  // namespace torvenik
