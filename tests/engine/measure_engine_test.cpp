/*
 * Drives MeasureEngine against a FakeEngineHost and checks both the engine's State() and what the
 * host recorded: stores, clears, readouts, cursor files, topmost calls and refusal texts. Each
 * test sets host fields such as clock, cursor, keys, current leg, scale text and options, then
 * ticks the engine through EngineRig::Tick or calls Idle directly. Groups cover tick pacing, road
 * sums and their overflow guards, start guards and click starts, Esc, F2 and Shift typed as text,
 * scale capture and the F3 scale bar, the loupe, straight distance, the direction cursor, key
 * holding and idle upkeep. Most groups walk a table of cases and build a fresh rig or host for
 * each case, so no state carries from one case to the next.
 */
#include "engine/measure_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/direction_cursor.h"
#include "fake_engine_host.h"
#include "sheet/start_refusal.h"

namespace torvenik {
namespace {

using test::EngineRig;
using test::FakeEngineHost;
using K = InputKey;

// Collects the row of each store, in the order the host recorded them, so a test can compare which
// rows were written without looking at the metres.
std::vector<int> StoredRows(const FakeEngineHost& host) {
    std::vector<int> rows;
    for (const auto& [row, metres] : host.stores) rows.push_back(row);
    return rows;
}

// ---------------------------------------------------------------- pacing

TEST(MeasureEnginePacing, TicksOnlyOnceStartedAndFiftyMillisecondsApart) {
    // One pacing case: the clock when Start runs, the clock at the later Idle call, and whether
    // that call counts as a tick.
    struct Case {
        const char* name;
        uint32_t startAt;
        uint32_t callAt;
        bool ticks;
    };
    // The clock is 32-bit milliseconds. 0xFFFFFFE0 is 2^32 - 32, so 50 ms later it wraps to 0x12
    // and 49 ms later to 0x11. A clock that runs backwards is also measured by the size of the
    // step: 30 ms back does not tick, 60 ms back does.
    const Case cases[] = {
        {"49 ms later", 1000, 1049, false},
        {"50 ms later", 1000, 1050, true},
        {"50 ms across the clock wrap", 0xFFFFFFE0u, 0x12, true},
        {"49 ms across the clock wrap", 0xFFFFFFE0u, 0x11, false},
        {"clock stepped back 30 ms", 1000, 970, false},
        {"clock stepped back 60 ms", 1000, 940, true},
        {"started when the clock read 0", 0, 50, true},
    };
    for (const Case& c : cases) {
        FakeEngineHost host;
        host.mainForeground = false;  // every tick then makes the main window topmost
        MeasureEngine engine(host);
        // Start reads the host clock, so the clock must be set before Start for LastTick to begin
        // at startAt.
        host.clock = c.startAt;
        engine.Start();
        host.clock = c.callAt;
        EXPECT_EQ(engine.Idle(), c.ticks) << c.name;
        // Only a real tick reaches the topmost upkeep, so the count is one or zero.
        EXPECT_EQ(host.mainTopmost, c.ticks ? 1 : 0) << c.name;
        // LastTick moves only when a tick happens; a refused call leaves the start time in place.
        EXPECT_EQ(engine.State().LastTick, c.ticks ? c.callAt : c.startAt) << c.name;
    }
}

// Even with Shift held, Idle before Start reports no tick, touches no window and starts no road.
TEST(MeasureEnginePacing, DoesNothingBeforeStart) {
    FakeEngineHost host;
    host.mainForeground = false;
    host.keys[K::Shift] = true;
    MeasureEngine engine(host);
    EXPECT_FALSE(engine.Idle());
    EXPECT_EQ(host.mainTopmost, 0);
    EXPECT_FALSE(engine.State().Measuring);
}

// Here LastTick becoming 0 must not read as "never started". The next call, 50 ms later, still
// ticks.
TEST(MeasureEnginePacing, ATickWhenTheClockReadsZeroDoesNotStopTheEngine) {
    FakeEngineHost host;
    MeasureEngine engine(host);
    // 0u - 50u wraps to 2^32 - 50, so the call at clock 0 is exactly one 50 ms period later.
    host.clock = 0u - 50u;
    engine.Start();
    host.clock = 0;
    ASSERT_TRUE(engine.Idle());
    EXPECT_EQ(engine.State().LastTick, 0u);
    host.clock = 50;
    EXPECT_TRUE(engine.Idle());
}

// ---------------------------------------------------------------- road measurement

TEST(MeasureEngineRoad, SumsTheSampledPathAndShowsTheReadoutOnlyAtRest) {
    EngineRig r;  // ScaleFactor 100 m / 50 px = 2
    // Shift at the origin starts a road on row 0: the row is cleared first, the main window is
    // hidden and the mode radio group is disabled.
    r.Tick({0, 0}, {K::Shift});
    ASSERT_TRUE(r.State().Measuring);
    EXPECT_EQ(r.host.clears, std::vector<int>{0});
    EXPECT_FALSE(r.host.mainVisible);
    EXPECT_FALSE(r.host.sokuteiEnabled);
    const int readoutsAtStart = r.host.readouts;

    // From (0,0) to (3,4) adds 5 px, and from (3,4) to (3,10) adds 6 px, giving the 11 px checked
    // below.
    r.Tick({3, 4});
    EXPECT_FALSE(r.host.lblLength);
    r.Tick({3, 10});
    EXPECT_FALSE(r.host.lblLength);
    EXPECT_EQ(r.host.readouts, readoutsAtStart);  // no readout while the cursor moves
    EXPECT_EQ(r.State().SegmentPixels, 11);

    // The same point twice counts as at rest, so the readout label appears now and not while the
    // cursor moves. The sum is unchanged.
    r.Tick({3, 10});
    EXPECT_EQ(r.host.readouts, readoutsAtStart + 1);
    EXPECT_TRUE(r.host.lblLength);
    EXPECT_EQ(r.State().SegmentPixels, 11);

    // Ctrl stores 11 px × 2 m/px = 22 m into row 0, resets the segment sum and gives back the main
    // window and the mode group.
    r.Tick({3, 10}, {K::Ctrl});
    ASSERT_EQ(r.host.stores.size(), 1u);
    EXPECT_EQ(r.host.stores[0].first, 0);
    EXPECT_EQ(r.host.stores[0].second, 22);
    EXPECT_FALSE(r.State().Measuring);
    EXPECT_EQ(r.State().SegmentPixels, 0);
    EXPECT_TRUE(r.host.mainVisible);
    EXPECT_TRUE(r.host.sokuteiEnabled);
    EXPECT_FALSE(r.host.lblLength);
}

// Shows that metres already committed at a pause are kept when a new scale is captured, and only
// pixels moved after the resume use the new factor.
TEST(MeasureEngineRoad, ResumeAfterANewScaleKeepsTheOldMetresAndUsesTheNewScale) {
    EngineRig r;  // ScaleFactor 2
    r.Tick({0, 0}, {K::Shift});
    // (30,40) from (0,0) is 50 px, which at 2 m/px commits 100 m when Space pauses.
    r.Tick({30, 40});  // 50 px
    r.Tick({30, 40}, {K::Space});
    ASSERT_TRUE(r.State().Paused);
    EXPECT_EQ(r.State().CommittedMetres, 100);
    EXPECT_EQ(r.host.snapshots, 1);
    EXPECT_TRUE(r.host.mainVisible);

    // The user clicks the pixel box in the main window.
    r.host.savedLeg = r.host.currentLeg;
    // -1 puts the pixel box in focus, as a click on it would, and savedLeg records the row to
    // return to.
    r.host.currentLeg = -1;
    r.engine.State().CapturingScale = false;

    // With the pixel box selected, Shift begins a scale capture and the scale factor reads 0 until
    // it ends.
    r.Tick({100, 100}, {K::Shift});
    ASSERT_TRUE(r.State().CapturingScale);
    EXPECT_EQ(r.host.ScaleFactor(), 0);
    // (160,180) - (100,100) is (60,80), a 100 px diagonal. The pixel box reads "100" and the sheet
    // returns to saved row 0.
    r.Tick({160, 180}, {K::Ctrl});  // 100 px: ScaleFactor 1
    EXPECT_EQ(r.host.pixelText, "100");
    EXPECT_EQ(r.host.currentLeg, 0);
    // The paused road is only set aside for the capture's tick; it is back on the next tick, still
    // paused.
    EXPECT_FALSE(r.State().Measuring);  // set aside for the rest of this tick
    r.Tick({160, 180});                 // the paused measurement comes back
    EXPECT_TRUE(r.State().Measuring);
    EXPECT_TRUE(r.State().Paused);

    // Resuming shows the committed 100 m at once, printed with two decimals.
    r.Tick({160, 180}, {K::Shift});
    EXPECT_FALSE(r.State().Paused);
    EXPECT_EQ(r.host.lblLengthText, "100.00");  // committed metres, no unit yet
    // (30,40) from (160,180) is 50 px at the new 1 m/px, and 100 + 50 gives the 150 m stored.
    r.Tick({190, 220});                         // 50 px at the new scale
    r.Tick({190, 220}, {K::Ctrl});
    ASSERT_EQ(r.host.stores.size(), 1u);
    EXPECT_EQ(r.host.stores[0].second, 150);
    EXPECT_EQ(r.State().CommittedMetres, 0);
}

// With the minimised option on, Ctrl ends a running road the same way whether or not the main
// window is minimised. A paused road is not ended by Ctrl.
TEST(MeasureEngineRoad, CtrlEndsARunningRoadAlikeWhetherTheMainWindowShowsOrIsMinimised) {
    struct Case {
        const char* name;
        bool minimised;
        bool paused;
        bool stored;
    };
    const Case cases[] = {
        {"paused, main window shown", false, true, false},
        {"running, main window shown", false, false, true},
        {"running, main window minimised", true, false, true},
        {"paused, main window minimised", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig r;
        // options.minimized lets a road start while the main window is minimised.
        r.host.options.minimized = true;
        r.host.mainMinimized = c.minimised;
        r.Tick({0, 0}, {K::Shift});
        r.Tick({30, 40});
        if (c.paused) r.Tick({30, 40}, {K::Space});
        // Counted before the Ctrl tick, so the check below sees only what Ctrl itself restored.
        const int restoresBefore = r.host.restores;
        r.Tick({30, 40}, {K::Ctrl});

        // 50 px at 2 m a pixel into row 0; a paused road waits for its resume.
        using Stores = decltype(r.host.stores);
        // 50 px at 2 m/px is 100 m into row 0. The paused cases keep those 100 m as committed
        // metres instead.
        const Stores expected = c.stored ? Stores{{0, 100}} : Stores{};
        EXPECT_EQ(r.host.stores, expected);
        EXPECT_EQ(r.State().Measuring, !c.stored);
        EXPECT_EQ(r.State().Paused, !c.stored);
        EXPECT_EQ(r.State().CommittedMetres, c.stored ? 0 : 100);
        EXPECT_EQ(r.State().SegmentPixels, 0);
        EXPECT_EQ(r.host.sokuteiEnabled, c.stored);
        EXPECT_EQ(r.host.restores, restoresBefore + (c.stored ? 1 : 0));
        if (c.stored) {
            EXPECT_FALSE(r.host.lblLength);
        }
    }
}

// After each stored road the sheet moves the current row on, skipping rows whose kind blocks
// measuring, and the next road goes to whatever row is then current.
TEST(MeasureEngineRoad, HandsEachLengthToTheCurrentRowAsTheSheetAdvancesIt) {
    struct Case {
        const char* name;
        int startLeg;
        // Writing blockedKind into kinds[blockedRow] makes that row one the sheet skips; the table
        // uses 4 for a rest and -1 for no transport.
        int blockedRow;  // row given the kind below, -1 for none
        int blockedKind;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {"next row travels", 0, -1, 0, {0, 1}},
        // The sheet leaves nothing armed after the last row: the second Shift starts nothing.
        {"last row: nothing armed after it", 6, -1, 0, {6}},
        {"next row is a rest: the one after it", 2, 3, 4, {2, 4}},
        {"next row has no transport: the one after it", 0, 1, -1, {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig r;
        r.host.currentLeg = c.startLeg;
        if (c.blockedRow >= 0) r.host.kinds[static_cast<size_t>(c.blockedRow)] = c.blockedKind;
        // Two full runs. Each moves 10 px, from (0,0) to (6,8), so each stores 20 m. When no row
        // is armed after the first run, the second Shift starts nothing.
        for (int run = 0; run < 2; ++run) {
            r.Tick({0, 0}, {K::Shift});
            r.Tick({6, 8});
            r.Tick({6, 8}, {K::Ctrl});
        }
        // Clears match stores row for row: each road clears its row when it starts.
        EXPECT_EQ(StoredRows(r.host), c.rows);
        EXPECT_EQ(r.host.clears, c.rows);
        for (const auto& [row, metres] : r.host.stores) EXPECT_EQ(metres, 20);
    }
}

// Sets SegmentPixels just under, at and just over the guard, then adds a 5 px step to see whether
// the sum survives.
TEST(MeasureEngineRoad, SegmentPixelsAboveTheOverflowGuardDropToZero) {
    struct Case {
        Extended before;
        Extended after;
    };
    // At the guard itself the sum stays (the test is "above"); a tenth of the largest
    // single-precision value is the guard, not that value itself.
    const Case cases[] = {{3.4e37L, 3.4e37L}, {3.5e37L, 0}, {1e37L, 1e37L}};
    for (const Case& c : cases) {
        EngineRig r;
        r.Tick({0, 0}, {K::Shift});
        // The sum is written straight into the state, so the next step is the first to check it
        // against the guard.
        r.engine.State().SegmentPixels = c.before;
        r.Tick({3, 4});
        // At 1e37 or 3.4e37 the 5 px step is lost to rounding, so the unchanged value is what a
        // kept sum looks like. Above the guard the sum drops to 0 and the road keeps running.
        EXPECT_EQ(r.State().SegmentPixels, c.after) << static_cast<double>(c.before);
        EXPECT_TRUE(r.State().Measuring);
    }
}

// A step of (40000,40000) squares to 1.6e9 per axis, and the 3.2e9 sum exceeds 2^31 - 1. That step
// adds nothing, but LastSample still moves, so the next 5 px step counts from the far point.
TEST(MeasureEngineRoad, AJumpBeyondTheThirtyTwoBitSquaredSumAddsNothing) {
    EngineRig r;
    r.Tick({0, 0}, {K::Shift});
    r.Tick({3, 4});
    r.Tick({40003, 40004});  // the squared sum wraps negative in 32 bits
    EXPECT_EQ(r.State().SegmentPixels, 5);
    EXPECT_EQ(r.State().LastSample, (Point{40003, 40004}));
    r.Tick({40006, 40008});
    EXPECT_EQ(r.State().SegmentPixels, 10);
}

// ---------------------------------------------------------------- start guards and clicks

TEST(MeasureEngineStart, RefusesUnderEachGuard) {
    // modeDisabled records whether the mode radio group ended up disabled, which happens once the
    // early guards have passed even if a later guard refuses.
    struct Case {
        const char* name;
        std::function<void(FakeEngineHost&)> setUp;
        Point at;
        bool starts;
        bool modeDisabled;  // RadioGroupSokuteiMode disabled by a trigger that passed
    };
    // The taskbar spans y 1040 to 1080 across the full width. The far corner (1920,1080) is
    // refused too, so both edges count as on the taskbar.
    const WindowRect taskbar{0, 1040, 1920, 40};
    const Case cases[] = {
        {"over the taskbar",
         [&](FakeEngineHost& h) { h.taskbar = taskbar; },
         {10, 1040},
         false,
         false},
        {"on the taskbar's far corner",
         [&](FakeEngineHost& h) { h.taskbar = taskbar; },
         {1920, 1080},
         false,
         false},
        {"just above the taskbar",
         [&](FakeEngineHost& h) { h.taskbar = taskbar; },
         {10, 1039},
         true,
         true},
        {"no taskbar", [](FakeEngineHost&) {}, {10, 1050}, true, true},
        {"minimised without the option",
         [](FakeEngineHost& h) { h.mainMinimized = true; },
         {10, 10},
         false,
         false},
        {"minimised with the option",
         [](FakeEngineHost& h) {
             // Only with both set can a minimised main window start a road.
             h.mainMinimized = true;
             h.options.minimized = true;
         },
         {10, 10},
         true,
         true},
        {"nothing selected", [](FakeEngineHost& h) { h.currentLeg = -2; }, {10, 10}, false, false},
        {"about box open",
         [](FakeEngineHost& h) { h.aboutVisible = true; },
         {10, 10},
         false,
         false},
        {"speeds dialog open",
         [](FakeEngineHost& h) { h.speedsVisible = true; },
         {10, 10},
         false,
         false},
        {"no valid scale", [](FakeEngineHost& h) { h.pixelText = "0"; }, {10, 10}, false, true},
        {"unknown measure mode",
         [](FakeEngineHost& h) { h.measureMode = 2; },
         {10, 10},
         false,
         true},
    };
    // Every case uses a fresh rig and a single Shift tick. A start shows up as exactly one row
    // clear.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig r;
        c.setUp(r.host);
        r.Tick(c.at, {K::Shift});
        EXPECT_EQ(r.State().Measuring, c.starts);
        EXPECT_EQ(r.host.clears.size(), c.starts ? 1u : 0u);
        // The scale and mode guards refuse after the radio group has been disabled, while the
        // taskbar, minimise, row and dialog guards refuse before it.
        EXPECT_EQ(r.host.sokuteiEnabled, !c.modeDisabled);
    }
    // Started while minimised, the main window is left as it is.
    EngineRig r;
    r.host.mainMinimized = true;
    r.host.options.minimized = true;
    r.Tick({10, 10}, {K::Shift});
    EXPECT_TRUE(r.host.mainVisible);
}

// When Shift has nothing to start, the host is told why once per press, not once per tick. No
// reason is given for the dialog and minimise guards, and none when a capture or road starts.
TEST(MeasureEngineStart, AShiftWithNothingToMeasureSaysWhyOncePerPress) {
    struct Case {
        const char* name;
        std::function<void(FakeEngineHost&)> setUp;
        std::vector<std::string> said;  // over two presses of Shift, each held three ticks
    };
    // The expected texts come from the same constants the engine hands the host, so the test does
    // not depend on their wording.
    const std::string noScale(kNoScaleText), noRow(kNoRowText);
    const Case cases[] = {
        {"a row armed, no scale", [](FakeEngineHost& h) { h.pixelText = "0"; }, {noScale, noScale}},
        {"nothing armed", [](FakeEngineHost& h) { h.currentLeg = -2; }, {noRow, noRow}},
        {"nothing armed, no scale: the scale comes first",
         [](FakeEngineHost& h) {
             h.currentLeg = -2;
             h.pixelText = "0";
         },
         {noScale, noScale}},
        {"pixel box selected, no scale: a capture",
         [](FakeEngineHost& h) {
             h.currentLeg = -1;
             h.pixelText = "0";
         },
         {}},
        {"a row armed with a scale: a road", [](FakeEngineHost&) {}, {}},
        {"about box open: it is the user's business there",
         [](FakeEngineHost& h) {
             h.currentLeg = -2;
             h.aboutVisible = true;
         },
         {}},
        {"minimised without the option",
         [](FakeEngineHost& h) {
             h.currentLeg = -2;
             h.mainMinimized = true;
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig r;
        c.setUp(r.host);
        // Each press is Shift held for three ticks and then released. The loop stops once
        // something starts, so the cases that start record nothing.
        for (int press = 0; press < 2; ++press) {
            for (int tick = 0; tick < 3; ++tick) r.Tick({10, 10}, {K::Shift});
            r.Tick({10, 10});
            if (r.State().Measuring || r.State().CapturingScale) break;
        }
        EXPECT_EQ(r.host.refusals, c.said);
    }

    // At rest, and on a click in click mode (the user's own clicks on the map), nothing.
    EngineRig r;
    r.host.currentLeg = -2;
    r.host.options.get_length_by_click = true;
    r.Tick({10, 10});
    r.Tick({300, 300}, {K::LeftButton});
    r.Tick({300, 300});
    EXPECT_TRUE(r.host.refusals.empty());

    // A Shift typing a capital in the main window: the words go again.
    r.host.mainKeyFocus = true;
    r.Tick({10, 10}, {K::Shift});
    EXPECT_TRUE(r.host.refusalShown);
    r.host.typingKey = true;
    r.Tick({10, 10}, {K::Shift});
    EXPECT_FALSE(r.host.refusalShown);
}

// A click starts only when it lies more than 5 px from the anchor on at least one axis and outside
// the visible main window, whose edges count as inside.
TEST(MeasureEngineClick, AClickStartsOnlyAwayFromTheAnchorAndOutsideTheShownMainWindow) {
    // ClickAnchor is (0, 0) after start; the main window covers (1500,0)-(1900,300).
    struct Case {
        Point at;
        bool mainVisible;
        bool starts;
    };
    const Case cases[] = {
        {{5, 5}, true, false},
        {{5, -5}, true, false},
        {{6, 0}, true, true},
        {{0, 6}, true, true},
        {{-6, 5}, true, true},
        {{1500, 0}, true, false},
        {{1900, 300}, true, false},
        {{1700, 150}, true, false},
        {{1901, 300}, true, true},
        {{1700, 301}, true, true},
        // A hidden main window covers nothing.
        {{1700, 150}, false, true},
    };
    // Every case is a single click tick on a fresh rig, with the main window either shown or
    // hidden.
    for (const Case& c : cases) {
        EngineRig r;
        r.host.options.get_length_by_click = true;
        r.host.mainVisible = c.mainVisible;
        r.Tick(c.at, {K::LeftButton});
        EXPECT_EQ(r.State().Measuring, c.starts)
            << "(" << c.at.x << "," << c.at.y << ") main window shown " << c.mainVisible;
    }
}

// After a start click at (500,500), the same rules apply to the ending click. Within 5 px on both
// axes, or on the visible main window, nothing is stored.
TEST(MeasureEngineClick, AClickEndsOnlyAwayFromTheAnchorAndOutsideTheShownMainWindow) {
    struct Case {
        Point at;
        bool mainVisible;
        bool ends;
    };
    const Case cases[] = {
        {{500, 500}, false, false},  // the starting click still held
        {{505, 505}, false, false}, {{495, 505}, false, false}, {{506, 500}, false, true},
        {{500, 494}, false, true},  {{1600, 100}, true, false}, {{1600, 100}, false, true},
    };
    for (const Case& c : cases) {
        EngineRig r;
        r.host.options.get_length_by_click = true;
        r.Tick({500, 500}, {K::LeftButton});
        ASSERT_TRUE(r.State().Measuring);
        r.host.mainVisible = c.mainVisible;
        r.Tick(c.at, {K::LeftButton});
        EXPECT_EQ(r.host.stores.size(), c.ends ? 1u : 0u)
            << "(" << c.at.x << "," << c.at.y << ") main window shown " << c.mainVisible;
    }
}

// Hiding a straight result blocks click starts for 1000 ms after the press, with exactly 1000
// still blocked. Shift is not delayed.
TEST(MeasureEngineClick, AClickStartWaitsOneSecondAfterHidingAStraightResult) {
    struct Case {
        uint32_t after;
        InputKey key;
        bool starts;
    };
    const Case cases[] = {
        {1000, K::LeftButton, false},
        {1001, K::LeftButton, true},
        {60, K::Shift, true},
    };
    for (const Case& c : cases) {
        EngineRig r;
        r.host.options.get_length_by_click = true;
        // Moves the clock away from the rig's start before the hide button is pressed.
        r.host.clock += 1000;
        const uint32_t pressedAt = r.host.clock;
        // Records the press time in HideClickTime and clears the shown straight result once.
        r.engine.BtnHideMouseDown();
        EXPECT_EQ(r.State().HideClickTime, pressedAt);
        EXPECT_EQ(r.host.straightClears, 1);
        // Set one tick period short, so the tick below lands exactly c.after ms after the press.
        r.host.clock = pressedAt + c.after - kTickPeriodMs;
        r.Tick({100, 100}, {c.key});
        EXPECT_EQ(r.State().Measuring, c.starts) << c.after << " ms";
    }
}

// ---------------------------------------------------------------- Esc and F2

TEST(MeasureInputKeys, EscDisarmsInClickModeUnlessSomethingIsUnderway) {
    // Where things stand when Esc arrives: a row armed only, a road running or paused, a straight
    // first point taken, or a straight result shown.
    enum class Setup { Armed, Running, Paused, StraightFirstPoint, StraightResult };
    struct Case {
        const char* name;
        bool clickMode;
        Setup setup;
        bool disarms;
    };
    const Case cases[] = {
        {"armed, keys only", false, Setup::Armed, false},
        {"armed", true, Setup::Armed, true},
        {"running", true, Setup::Running, false},
        {"paused", true, Setup::Paused, true},
        {"straight first point", true, Setup::StraightFirstPoint, false},
        {"straight result", true, Setup::StraightResult, true},
    };
    // In click mode, Esc disarms the row (currentLeg becomes -2) unless a road is running or a
    // straight first point is pending. With keys only it never disarms.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig r;
        r.host.options.get_length_by_click = c.clickMode;
        r.host.currentLeg = 3;
        // Mode 1 is straight distance, and the straight setups need it before their Shift.
        if (c.setup == Setup::StraightFirstPoint || c.setup == Setup::StraightResult)
            r.host.measureMode = 1;
        if (c.setup != Setup::Armed) r.Tick({0, 0}, {K::Shift});
        if (c.setup == Setup::Running) r.Tick({10, 0});
        if (c.setup == Setup::Paused) r.Tick({0, 0}, {K::Space});
        if (c.setup == Setup::StraightResult) r.Tick({50, 0}, {K::Ctrl});
        // Esc comes at (60,0), away from every earlier point.
        r.Tick({60, 0}, {K::Esc});
        EXPECT_EQ(r.host.disarms, c.disarms ? 1 : 0);
        EXPECT_EQ(r.host.currentLeg, c.disarms ? -2 : 3);
        if (c.setup == Setup::Paused) {
            EXPECT_TRUE(r.State().Paused);  // waits to resume
        }
    }
}

// Outside click mode, Esc gives up a running road: the row is given back, the main window and mode
// group return, and a later Ctrl stores nothing. A paused road is left alone.
TEST(MeasureInputKeys, EscGivesUpARunningRoadAndGivesTheRowBack) {
    struct Case {
        const char* name;
        bool clickMode;
        bool minimised;
        bool paused;
        bool givesUp;
    };
    const Case cases[] = {
        {"running", false, false, false, true},
        // In click mode Esc is pressed before working the map, never to give up a road.
        {"running, click mode: the road goes on", true, false, false, false},
        {"running, main window minimised", false, true, false, true},
        {"paused: the map is the user's, Esc is not for us", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig r;
        r.host.options.get_length_by_click = c.clickMode;
        r.host.options.minimized = true;
        r.host.mainMinimized = c.minimised;
        r.Tick({0, 0}, {K::Shift});
        r.Tick({30, 40});
        if (c.paused) r.Tick({30, 40}, {K::Space});
        // Only a running road started from a shown, unminimised window has the main window hidden;
        // a pause shows it again.
        const bool hidden = !c.minimised && !c.paused;
        ASSERT_EQ(r.host.mainVisible, !hidden);
        const int restoresBefore = r.host.restores;
        r.Tick({30, 40}, {K::Esc});

        // restoredLegs counts one give-back of the row for each road given up.
        EXPECT_EQ(r.host.restoredLegs, c.givesUp ? 1 : 0);
        EXPECT_EQ(r.State().Measuring, !c.givesUp);
        EXPECT_EQ(r.State().Paused, c.paused);
        EXPECT_EQ(r.host.restores, restoresBefore + (c.givesUp ? 1 : 0));
        // Back, never hidden from its icon, or still away while the road goes on.
        EXPECT_EQ(r.host.mainVisible, c.givesUp || !hidden);
        EXPECT_EQ(r.host.sokuteiEnabled, c.givesUp);
        EXPECT_EQ(r.host.disarms, 0);
        // Ctrl then stores the whole road, or nothing when it was given up.
        r.Tick({90, 40}, {K::Ctrl});
        using Stores = decltype(r.host.stores);
        // Only a road that is still running when Ctrl arrives is stored.
        const bool ends = !c.givesUp && !c.paused;
        EXPECT_EQ(r.host.stores, (ends ? Stores{{0, 100}} : Stores{}));  // 50 px at 2 m
        if (c.givesUp) {
            EXPECT_FALSE(r.host.lblLength);
        }
    }
}

// Shift that is really typing in our main window must not start a road, or must turn one back that
// it started. The pointer's place and who holds keyboard focus decide which.
TEST(MeasureInputKeys, ShiftTypedInTheMainWindowStartsNothingOrIsTurnedBack) {
    // The main window (mainRect) spans x 1500..1900; the map lies left of it.
    const Point onMain{1600, 100};
    // Left of the main window, over the map.
    const Point onMap{200, 100};
    // What follows the Shift tick: Shift held on, a key typed while Shift is held, or Shift let go
    // and then a key typed.
    enum class Then { Nothing, TypeWithShift, ReleaseThenType };
    struct Case {
        const char* name;
        bool keyFocus;
        Point at;
        bool typedInStartTick;
        Then then;
        bool measuringAtEnd;
        // Defaults to a pointer over some window; the Wayland case sets it false.
        bool pointerOnWindow = true;
    };
    const Case cases[] = {
        {"typing with the pointer on the main window", true, onMain, false, Then::Nothing, false},
        // Under Wayland the pointer left the main window for a native one: the X server
        // still places it where it last saw it, inside the main window, on no window.
        {"pointer last seen on the main window, now over no window", true, onMain, false,
         Then::Nothing, true, false},
        {"over no window, Shift+Tab: turned back", true, onMain, false, Then::TypeWithShift, false,
         false},
        {"a capital typed at once, pointer on the map", true, onMap, true, Then::Nothing, false},
        {"Shift+Tab with the pointer on the map: turned back", true, onMap, false,
         Then::TypeWithShift, false},
        {"a start over the map: Shift alone", true, onMap, false, Then::Nothing, true},
        {"typing after Shift was let go", true, onMap, false, Then::ReleaseThenType, true},
        // Shift over our window when another program has the keys is no typing of ours.
        {"focus elsewhere, pointer on the main window", false, onMain, false, Then::Nothing, true},
        {"focus elsewhere, a capital typed there", false, onMap, true, Then::TypeWithShift, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig r;
        r.host.mainKeyFocus = c.keyFocus;
        r.host.pointerOnWindow = c.pointerOnWindow;
        // Only the start tick may see a typed key here; each branch below sets its own typing.
        r.host.typingKey = c.typedInStartTick;
        r.Tick(c.at, {K::Shift});
        r.host.typingKey = false;
        switch (c.then) {
            case Then::Nothing:
                r.Tick(c.at, {K::Shift});
                r.Tick(c.at);
                break;
            case Then::TypeWithShift:
                r.host.typingKey = true;
                r.Tick(c.at, {K::Shift});
                r.host.typingKey = false;
                r.Tick(c.at);
                break;
            case Then::ReleaseThenType:
                r.Tick(c.at);
                r.host.typingKey = true;
                r.Tick(c.at);
                break;
        }
        EXPECT_EQ(r.State().Measuring, c.measuringAtEnd);
        // A road that started shows a row clear. If it then ended up not measuring, it was turned
        // back, and the row must have been given back exactly once.
        const bool started = !r.host.clears.empty();
        const bool turnedBack = started && !c.measuringAtEnd;
        EXPECT_EQ(r.host.restoredLegs, turnedBack ? 1 : 0);
        if (!c.measuringAtEnd) {
            EXPECT_TRUE(r.host.mainVisible);
            EXPECT_TRUE(r.host.sokuteiEnabled);
        }
    }
}

// A straight first point turned back by a key typed with its Shift takes down the line and
// the running length that followed the pointer from it; they stayed before, through a
// switch to road mode and a whole road.
TEST(MeasureInputKeys, AStraightPointTurnedBackLeavesNoLineOrLength) {
    // In straight mode, a first point taken on Shift and then undone by typing must leave no
    // pending point, preview or length label behind, even on later ticks.
    EngineRig r;
    r.host.measureMode = kStraightDistance;
    r.host.mainKeyFocus = true;
    r.Tick({200, 100}, {K::Shift});  // over the map: the first point is taken
    ASSERT_TRUE(r.State().StraightPending);
    // Holding Shift while moving updates the host's straight preview from the first point.
    r.Tick({240, 130}, {K::Shift});  // the preview follows the pointer
    ASSERT_TRUE(r.host.straightPreview.has_value());
    r.host.typingKey = true;  // a capital: the Shift was typing
    r.Tick({240, 130}, {K::Shift});
    r.host.typingKey = false;
    EXPECT_FALSE(r.State().StraightPending);
    EXPECT_FALSE(r.host.straightPreview.has_value());
    EXPECT_FALSE(r.host.lblLength);
    EXPECT_TRUE(r.host.sokuteiEnabled);
    // Nothing comes back with the ticks that follow, in straight or road mode.
    r.Tick({260, 150});
    r.host.measureMode = kRoadDistance;
    r.Tick({280, 150});
    EXPECT_FALSE(r.host.straightPreview.has_value());
}

// A capture begun by a Shift that turns out to be Shift+Tab restores the scale it had zeroed: "50"
// px again, which gives factor 2.
TEST(MeasureInputKeys, ShiftTabOnThePixelBoxGivesTheScaleBack) {
    EngineRig r;
    r.host.currentLeg = kPixelBoxSelected;
    r.host.mainKeyFocus = true;
    r.Tick({200, 100}, {K::Shift});  // over the map: a capture starts at once
    ASSERT_TRUE(r.State().CapturingScale);
    EXPECT_EQ(r.host.pixelText, "0");
    r.host.typingKey = true;  // the Tab of Shift+Tab
    r.Tick({200, 100}, {K::Shift});
    EXPECT_FALSE(r.State().CapturingScale);
    EXPECT_EQ(r.host.pixelText, "50");
    EXPECT_EQ(r.host.ScaleFactor(), 2);
    EXPECT_TRUE(r.host.sokuteiEnabled);
    // Ctrl later ends no capture: the scale stays.
    r.host.typingKey = false;
    // With no capture running, Ctrl leaves the pixel box as it is.
    r.Tick({400, 100}, {K::Ctrl});
    EXPECT_EQ(r.host.pixelText, "50");
}

// A resume that turns out to be typing returns the road to a pause, keeps its 100 m and takes a
// second snapshot for the new pause.
TEST(MeasureInputKeys, AResumeTypedInTheMainWindowPausesAgain) {
    EngineRig r;
    r.Tick({0, 0}, {K::Shift});
    r.Tick({30, 40});
    r.Tick({30, 40}, {K::Space});
    ASSERT_TRUE(r.State().Paused);
    r.host.mainKeyFocus = true;  // the user clicked into the shown main window
    r.Tick({30, 40}, {K::Shift});
    ASSERT_FALSE(r.State().Paused);
    r.host.typingKey = true;
    r.Tick({30, 40}, {K::Shift});
    EXPECT_TRUE(r.State().Measuring);
    EXPECT_TRUE(r.State().Paused);
    EXPECT_EQ(r.State().CommittedMetres, 100);
    EXPECT_TRUE(r.host.mainVisible);
    EXPECT_EQ(r.host.snapshots, 2);
}

// F2 selects the saved row only when the minimised option is on, whether or not the window is
// minimised, and never when no row was saved (-1).
TEST(MeasureInputKeys, F2SelectsTheSavedRowOnlyWithTheMinimisedOption) {
    struct Case {
        const char* name;
        bool option;
        bool minimised;
        int savedLeg;
        std::vector<int> selects;
    };
    const Case cases[] = {
        {"option off", false, false, 3, {}},
        {"option on", true, false, 3, {3}},
        {"option on, minimised", true, true, 3, {3}},
        {"no saved row", true, false, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig r;
        r.host.options.minimized = c.option;
        r.host.mainMinimized = c.minimised;
        // -2 means nothing is selected, so a selection is visible as currentLeg changing.
        r.host.currentLeg = -2;
        r.host.savedLeg = c.savedLeg;
        r.Tick({0, 0}, {K::F2});
        EXPECT_EQ(r.host.selects, c.selects);
        EXPECT_EQ(r.host.currentLeg, c.selects.empty() ? -2 : c.savedLeg);
    }
}

// ---------------------------------------------------------------- scale capture

TEST(MeasureEngineCapture, WritesTheRoundedDistanceAndReturnsToTheSavedRow) {
    // savedKind is the kind of the row the capture returns to. pixels is the rounded length
    // written to the pixel box. legAfter is the row current after the capture ends.
    struct Case {
        Point a;
        Point b;
        int savedKind;
        std::string pixels;
        int legAfter;
    };
    // The (100,100) diagonal is about 141.42 px, rounded to "141", and (3,4) gives "5". A rest row
    // (kind 4) is not returned to, and a zero length is no valid scale; both leave the pixel box
    // (-1) current.
    const Case cases[] = {
        {{0, 0}, {100, 100}, 0, "141", 2},
        {{0, 0}, {3, 4}, 3, "5", 2},
        {{0, 0}, {100, 100}, 4, "141", -1},  // a rest row is not returned to
        {{50, 50}, {50, 50}, 0, "0", -1},    // no valid scale
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixels);
        EngineRig r;
        r.host.currentLeg = -1;
        r.host.savedLeg = 2;
        r.host.kinds[2] = c.savedKind;
        // The first capture point zeroes the pixel box and the scale label at once, before any
        // length is known.
        r.Tick(c.a, {K::Shift});
        ASSERT_TRUE(r.State().CapturingScale);
        EXPECT_EQ(r.host.pixelText, "0");
        EXPECT_EQ(r.host.lblShukushakuText, "1Km/0pixel");
        r.Tick(c.b, {K::Ctrl});
        EXPECT_FALSE(r.State().CapturingScale);
        EXPECT_EQ(r.State().ScalePointB, c.b);
        EXPECT_EQ(r.host.pixelText, c.pixels);
        EXPECT_EQ(r.host.currentLeg, c.legAfter);
        EXPECT_EQ(r.State().SegmentPixels, 0);
        // The capture label shows the written pixel count, "0" included.
        EXPECT_EQ(r.host.captureScaleText, "1Km/" + c.pixels + "pixel");
        EXPECT_TRUE(r.host.lblShukushaku);
    }
}

// Ctrl does not end a capture while the main window is minimised. The same Ctrl after restoring
// writes the 50 px from (0,0) to (30,40).
TEST(MeasureEngineCapture, IsNotEndedWhileTheMainWindowIsMinimised) {
    EngineRig r;
    r.host.options.minimized = true;
    r.host.currentLeg = -1;
    r.host.savedLeg = 0;
    r.Tick({0, 0}, {K::Shift});
    r.host.mainMinimized = true;
    r.Tick({30, 40}, {K::Ctrl});
    EXPECT_TRUE(r.State().CapturingScale);
    EXPECT_EQ(r.host.pixelText, "0");
    EXPECT_EQ(r.host.currentLeg, -1);

    r.host.mainMinimized = false;
    r.Tick({30, 40}, {K::Ctrl});
    EXPECT_FALSE(r.State().CapturingScale);
    EXPECT_EQ(r.host.pixelText, "50");
    EXPECT_EQ(r.host.currentLeg, 0);
}

// ---------------------------------------------------------------- scale bar (F3)

TEST(MeasureEngineScaleBar, F3WritesTheBarAsACaptureBetweenItsEnds) {
    EngineRig r;
    r.host.currentLeg = -1;
    r.host.savedLeg = 2;
    // The host reports a bar from (100,300) to (337,300), 237 px long, for F3 to find.
    r.host.scaleBar = ScaleBar{{100, 300}, {337, 300}, false, 2};
    // F3 asks the host for a bar at the pointer and writes the bar's length as if its two ends had
    // been captured.
    r.Tick({200, 301}, {K::F3});
    EXPECT_EQ(r.host.scaleBarAsked, (std::vector<Point>{{200, 301}}));
    EXPECT_EQ(r.host.pixelText, "237");
    EXPECT_EQ(r.State().ScalePointA, (Point{100, 300}));
    EXPECT_EQ(r.State().ScalePointB, (Point{337, 300}));
    EXPECT_EQ(r.host.currentLeg, 2);  // back to the saved row, as after a capture
    EXPECT_EQ(r.host.captureScaleText, "1Km/237pixel");
    ASSERT_EQ(r.host.barsShown.size(), 1u);
    // The bar is shown back to the user once, ending at the bar's far end, and no "no bar" message
    // appears.
    EXPECT_EQ(r.host.barsShown[0].last, (Point{337, 300}));
    EXPECT_EQ(r.host.noBarMessages, 0);
}

// With no bar found at the pointer, F3 leaves a hand capture running and the pixel box and row as
// they were, and tells the user once.
TEST(MeasureEngineScaleBar, NothingFoundChangesNothingAndSaysSo) {
    EngineRig r;
    r.host.currentLeg = -1;
    r.host.savedLeg = 2;
    r.Tick({0, 0}, {K::Shift});  // a capture begun by hand stays
    r.Tick({200, 300}, {K::F3});
    EXPECT_EQ(r.host.noBarMessages, 1);
    EXPECT_TRUE(r.State().CapturingScale);
    EXPECT_EQ(r.host.pixelText, "0");
    EXPECT_EQ(r.host.currentLeg, -1);
    EXPECT_TRUE(r.host.barsShown.empty());
}

// F3 reads the screen only with the pixel box selected and only once per press. ScaleBarKeyHeld
// latches until a tick without F3.
TEST(MeasureEngineScaleBar, ReadsOncePerPressAndOnlyWithThePixelBoxSelected) {
    EngineRig r;
    r.host.currentLeg = 0;  // a row selected: F3 is not even asked for
    r.host.scaleBar = ScaleBar{{10, 10}, {110, 10}, false, 2};
    r.Tick({50, 10}, {K::F3});
    EXPECT_TRUE(r.host.scaleBarAsked.empty());
    EXPECT_EQ(r.host.pixelText, "50");

    r.host.currentLeg = -1;
    r.host.savedLeg = -2;  // stays on the pixel box after the write
    // Two ticks with F3 held make one read; a release tick is needed before the next press counts.
    r.Tick({50, 10}, {K::F3});
    r.Tick({50, 10}, {K::F3});  // still held
    EXPECT_EQ(r.host.scaleBarAsked.size(), 1u);
    EXPECT_TRUE(r.State().ScaleBarKeyHeld);
    r.Tick({50, 10});
    EXPECT_FALSE(r.State().ScaleBarKeyHeld);
    r.Tick({50, 10}, {K::F3});  // pressed again
    EXPECT_EQ(r.host.scaleBarAsked.size(), 2u);

    // Over the shown main window the pointer is on our controls: nothing is read.
    r.Tick({50, 10});
    r.Tick({1600, 100}, {K::F3});
    EXPECT_EQ(r.host.scaleBarAsked.size(), 2u);
    EXPECT_EQ(r.host.noBarMessages, 1);
}

// ---------------------------------------------------------------- loupe

TEST(MeasureEngineLoupe, FollowsThePointerOnlyWhileAPointIsAboutToBePlaced) {
    using Shown = std::pair<Point, std::optional<Point>>;
    // Each loupe entry is the pointer and an optional anchor. With the pixel box selected, a
    // capture's first point is about to be placed, so the loupe shows with no anchor.
    EngineRig r;
    r.host.currentLeg = -1;
    r.host.savedLeg = 2;
    r.Tick({100, 100});
    // An unmoved pointer adds no entry.
    r.Tick({100, 100});  // at rest: the screen is not read again
    r.Tick({105, 100});
    EXPECT_EQ(r.host.loupes, (std::vector<Shown>{{{100, 100}, {}}, {{105, 100}, {}}}));
    r.Tick({105, 100}, {K::Shift});  // the capture's first point: the offset counts from it
    r.Tick({140, 100});
    // After the capture starts, each entry carries the first point (105,100) as its anchor, the
    // point the shown offset counts from.
    ASSERT_EQ(r.host.loupes.size(), 4u);
    EXPECT_EQ(r.host.loupes[2], (Shown{{105, 100}, Point{105, 100}}));
    EXPECT_EQ(r.host.loupes[3], (Shown{{140, 100}, Point{105, 100}}));
    EXPECT_EQ(r.host.loupeHides, 0);
    // Back on road row 2 there is no point to place, so the loupe is hidden once and further moves
    // add nothing.
    r.Tick({140, 100}, {K::Ctrl});  // the capture ends on row 2, a road row: no point to place
    EXPECT_EQ(r.host.currentLeg, 2);
    EXPECT_EQ(r.host.loupeHides, 1);
    r.Tick({150, 100});
    EXPECT_EQ(r.host.loupes.size(), 4u);

    // Straight distance: both ends; over the main window and with the option off, none.
    r.host.measureMode = 1;
    r.Tick({200, 200});
    r.Tick({200, 200}, {K::Shift});
    r.Tick({230, 240});
    ASSERT_EQ(r.host.loupes.size(), 7u);
    EXPECT_EQ(r.host.loupes[6], (Shown{{230, 240}, Point{200, 200}}));
    // Over the main window the loupe hides. With the option off, a move adds nothing.
    r.Tick({1600, 100});  // on the main window
    EXPECT_EQ(r.host.loupeHides, 2);
    r.host.options.loupe = false;
    r.Tick({300, 300});
    EXPECT_EQ(r.host.loupes.size(), 7u);
}

// ---------------------------------------------------------------- straight distance

TEST(MeasureEngineStraight, ShowsTheDistanceButNeverWritesTheSheet) {
    // A straight measurement hands its result to the host with both ends but writes no row, clears
    // no row and never hides the main window.
    EngineRig r;
    r.host.measureMode = 1;
    // The first point is taken on Shift and kept in StraightStart until Ctrl.
    r.Tick({10, 20}, {K::Shift});
    EXPECT_TRUE(r.State().StraightPending);
    EXPECT_EQ(r.State().StraightStart, (Point{10, 20}));
    r.Tick({40, 60}, {K::Ctrl});
    ASSERT_EQ(r.host.straightResults.size(), 1u);
    EXPECT_FALSE(r.host.straightResults[0].StraightPending);
    EXPECT_EQ(r.host.straightResults[0].StraightEnd, (Point{40, 60}));
    EXPECT_TRUE(r.host.stores.empty());
    EXPECT_TRUE(r.host.clears.empty());
    EXPECT_TRUE(r.host.mainVisible);

    // A new first point clears the shown result first, which also delays click starts.
    r.Tick({100, 100}, {K::Shift});
    EXPECT_EQ(r.host.straightClears, 1);
    EXPECT_EQ(r.State().HideClickTime, r.host.clock);
    EXPECT_EQ(r.State().StraightStart, (Point{100, 100}));
}

// ---------------------------------------------------------------- direction cursor

TEST(MeasureEngineCursor, SetsTurnsAndRestoresThePointerOnlyWithTheOption) {
    // With change_cursor on, the pointer shows the heading at the start, on a turn and again on
    // resume, and is restored at the pause and at the end. With it off, nothing is set and the
    // heading is never updated.
    for (const bool option : {true, false}) {
        SCOPED_TRACE(option ? "option on" : "option off");
        EngineRig r;
        r.host.options.change_cursor = option;
        r.Tick({500, 500}, {K::Shift});  // heading kept from program start: UpRight
        // The first move compares with DirectionRef (0, 0) from program start.
        r.Tick({505, 505});
        // Space pauses and restores the pointer, Shift resumes with the last heading, and Ctrl
        // ends the road and restores it again.
        r.Tick({505, 505}, {K::Space});
        r.Tick({505, 505}, {K::Shift});
        r.Tick({505, 505}, {K::Ctrl});
        const std::vector<std::string> expected =
            option ? std::vector<std::string>{"Data/car_UpRight.cur", "Data/car_DownRight.cur",
                                              "Data/car_DownRight.cur"}
                   : std::vector<std::string>{};
        EXPECT_EQ(r.host.cursorFiles, expected);
        EXPECT_EQ(r.host.restores, option ? 2 : 0);  // at the pause and at the end
        EXPECT_EQ(r.State().CursorDirection, option ? kDownRight : kUpRight);
    }
}

// ---------------------------------------------------------------- keys and pointer held

// Each step: a tick with the cursor and the keys down, then whether the keys and the
// pointer are held after it.
struct HoldStep {
    // Cursor for this tick.
    Point at;
    // Keys down during this tick; every other key is up.
    std::vector<InputKey> down;
    // Whether the host reports keys and pointer held after this tick.
    bool held;
};

// Keys and pointer are held while a road, capture or straight point runs unpaused, and let go on
// the very tick it pauses, ends or is given up.
TEST(MeasureEngineHold, HoldsWhileSomethingRunsUnpausedAndLetsGoAtOnce) {
    struct Case {
        const char* name;
        int leg;
        int mode;
        bool clickMode;
        std::vector<HoldStep> steps;
    };
    const Case cases[] = {
        {"road: start, move, pause, resume, end",
         0,
         kRoadDistance,
         false,
         {{{500, 500}, {}, false},
          {{500, 500}, {K::Shift}, true},
          {{540, 520}, {}, true},
          {{540, 520}, {K::Space}, false},
          {{600, 600}, {}, false},
          {{600, 600}, {K::Shift}, true},
          {{600, 600}, {K::Ctrl}, false}}},
        {"road given up with Esc",
         0,
         kRoadDistance,
         false,
         {{{500, 500}, {K::Shift}, true}, {{500, 500}, {K::Esc}, false}}},
        {"road ended by a click",
         0,
         kRoadDistance,
         true,
         {{{500, 500}, {K::Shift}, true},
          {{560, 500}, {}, true},
          {{560, 500}, {K::LeftButton}, false}}},
        {"scale capture",
         kPixelBoxSelected,
         kRoadDistance,
         false,
         {{{100, 100}, {K::Shift}, true}, {{200, 100}, {}, true}, {{200, 100}, {K::Ctrl}, false}}},
        {"straight distance",
         0,
         kStraightDistance,
         false,
         {{{100, 100}, {K::Shift}, true}, {{200, 100}, {}, true}, {{200, 100}, {K::Ctrl}, false}}},
        {"nothing selected starts nothing",
         kNothingSelected,
         kRoadDistance,
         false,
         {{{100, 100}, {K::Shift}, false}, {{200, 100}, {}, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig r;
        r.host.currentLeg = c.leg;
        r.host.measureMode = c.mode;
        r.host.options.get_length_by_click = c.clickMode;
        // Builds each tick by hand: cursor set, all keys released, the step's keys pressed, the
        // clock advanced one tick period, and Idle required to tick.
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const HoldStep& step = c.steps[i];
            r.host.cursor = step.at;
            for (auto& [key, isDown] : r.host.keys) isDown = false;
            for (InputKey k : step.down) r.host.keys[k] = true;
            r.host.clock += kTickPeriodMs;
            ASSERT_TRUE(r.engine.Idle());
            EXPECT_EQ(r.host.held, step.held);
        }
    }
}

// A capture started during a paused road holds only from its first point to its Ctrl. Afterwards
// the road stays paused and nothing is held.
TEST(MeasureEngineHold, AScaleCaptureDuringAPauseHoldsUntilItsEnd) {
    EngineRig r;
    r.Tick({500, 500}, {K::Shift});
    r.Tick({500, 500}, {K::Space});
    EXPECT_FALSE(r.host.held);
    r.host.currentLeg = kPixelBoxSelected;  // the pixel box clicked while paused
    r.host.savedLeg = 0;
    r.Tick({100, 100}, {K::Shift});
    EXPECT_TRUE(r.host.held);
    r.Tick({200, 100}, {K::Ctrl});
    EXPECT_FALSE(r.host.held);
    EXPECT_TRUE(r.State().Paused);  // the paused road waits, the map is the user's
    r.Tick({200, 100});
    EXPECT_FALSE(r.host.held);
}

// Every direction cursor (at start, on the turn and on resume) is set while the keys and pointer
// are already held.
TEST(MeasureEngineHold, TheDirectionPointerIsSetOnlyOnceHeld) {
    EngineRig r;
    r.Tick({500, 500}, {K::Shift});
    r.Tick({540, 540});
    r.Tick({540, 540}, {K::Space});
    r.Tick({540, 540}, {K::Shift});
    ASSERT_EQ(r.host.cursorFiles.size(), 3u);  // start, turn, resume
    EXPECT_EQ(r.host.cursorFilesHeld, (std::vector<bool>{true, true, true}));
}

// ---------------------------------------------------------------- idle display and upkeep

TEST(MeasureEngineIdle, TheScaleLabelFollowsTheCursorOnlyWhenNothingElseIsShown) {
    // With nothing else on screen, an idle tick shows one scale readout at the cursor. The option
    // being off, no valid scale, a shown straight result or an open, unminimised help viewer each
    // suppress it.
    struct Case {
        const char* name;
        std::function<void(FakeEngineHost&)> setUp;
        bool shown;
    };
    const Case cases[] = {
        {"plain", [](FakeEngineHost&) {}, true},
        {"option off", [](FakeEngineHost& h) { h.options.show_shukushaku = false; }, false},
        {"no valid scale", [](FakeEngineHost& h) { h.pixelText = "0"; }, false},
        {"straight result shown", [](FakeEngineHost& h) { h.btnHide = true; }, false},
        {"help viewer open", [](FakeEngineHost& h) { h.helpOpen = h.helpExists = true; }, false},
        {"help viewer minimised",
         [](FakeEngineHost& h) { h.helpOpen = h.helpExists = h.helpIconic = true; }, true},
    };
    for (const Case& c : cases) {
        EngineRig r;
        c.setUp(r.host);
        r.Tick({10, 10});
        EXPECT_EQ(r.host.readouts, c.shown ? 1 : 0) << c.name;
    }
}

// When the help viewer's window is gone, the engine drops helpOpen, restores the minimised main
// window once and shows the scale label again.
TEST(MeasureEngineIdle, ClosingTheHelpViewerBringsTheMainWindowBack) {
    EngineRig r;
    r.host.mainMinimized = true;
    r.host.helpOpen = true;
    r.host.helpExists = false;  // the viewer's window has gone
    r.Tick({10, 10});
    EXPECT_FALSE(r.host.helpOpen);
    EXPECT_EQ(r.host.normalised, 1);
    EXPECT_TRUE(r.host.lblShukushaku);

    // An open, unminimised viewer hides the label, and the window is not restored a second time.
    r.host.helpOpen = r.host.helpExists = true;  // opened again, not minimised
    r.Tick({10, 10});
    EXPECT_FALSE(r.host.lblShukushaku);
    EXPECT_EQ(r.host.normalised, 1);
}

// Each idle tick raises the overlay when a label shows, or the main window when it is behind. A
// minimised window or an open about box is left where it is.
TEST(MeasureEngineIdle, TopmostUpkeepKeepsTheVisibleWindowOnTop) {
    struct Case {
        const char* name;
        std::function<void(FakeEngineHost&)> setUp;
        int overlay;
        int main;
    };
    const Case cases[] = {
        {"a label shows", [](FakeEngineHost& h) { h.lblLength = true; }, 1, 0},
        {"main window behind", [](FakeEngineHost& h) { h.mainForeground = false; }, 0, 1},
        {"main window in front", [](FakeEngineHost&) {}, 0, 0},
        {"main window minimised",
         [](FakeEngineHost& h) { h.mainForeground = false, h.mainMinimized = true; }, 0, 0},
        {"about box open",
         [](FakeEngineHost& h) { h.mainForeground = false, h.aboutVisible = true; }, 0, 0},
    };
    for (const Case& c : cases) {
        EngineRig r;
        // Turned off so the idle scale label does not show, and each case's own setup decides
        // which window counts as visible.
        r.host.options.show_shukushaku = false;
        c.setUp(r.host);
        r.Tick({10, 10});
        EXPECT_EQ(r.host.overlayTopmost, c.overlay) << c.name;
        EXPECT_EQ(r.host.mainTopmost, c.main) << c.name;
    }
}

}  // namespace
}  // namespace torvenik
