// Legs, travel and arrival times, totals and the sheet's buttons.
#include "sheet/route_sheet.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>

#include "recording_host.h"
#include "sheet/distance_units.h"
#include "sheet/number_format.h"

namespace torvenik {
namespace {

using Texts = std::vector<std::string>;
constexpr CellColour N = CellColour::Normal;
constexpr CellColour Y = CellColour::Yellow;

// At 10 m per pixel, 123.45 pixels is 1234.5 m, shown as 1.23 Km. At the car's 40 km/h that takes
// 1.2345 / 40 = 0.0308625 h, about 1.85 min: 2分, arriving 09:02. The store also unsaves the sheet
// and arms and focuses row 1.
TEST(RouteSheetTest, MeasuredLegIsShownTimedChainedAndAdvances) {
    SheetFixture f;
    RouteSheet& s = f.sheet;
    s.SetStartHourText("09");
    s.SelectLeg(0);
    // Earlier focus calls are dropped so only the focus caused by the store is checked.
    f.host.focused_cells.clear();

    s.StoreLegLength(0, 123.45L * s.ScaleFactor());  // 1234.5 m

    const RouteLeg& leg = s.Leg(0);
    EXPECT_EQ(leg.length_text, "1.23");
    EXPECT_EQ(leg.unit_label, "Km");
    EXPECT_NEAR(static_cast<double>(leg.hours), 0.0308625, 1e-12);
    EXPECT_EQ(leg.duration_text, "2分");
    EXPECT_EQ(leg.arrival_text, "09:02");
    EXPECT_EQ(s.TotalLengthText(), "1.23");
    EXPECT_EQ(s.TotalUnitText(), "Km");
    EXPECT_EQ(s.TotalHourText(), "2分");
    EXPECT_FALSE(s.Saved());
    EXPECT_EQ(s.CurrentLeg(), 1);
    EXPECT_EQ(f.host.focused_cells, std::vector<int>{1});
    EXPECT_EQ(f.LengthColours(), (std::vector<CellColour>{N, Y, N, N, N, N, N}));
}

// After a road the next row that can take one is armed, past rest stops and rows without
// a transport; with none left nothing stays armed, so the next road cannot silently
// replace the leg just measured (it is remembered for F2, as a suspended selection is).
TEST(RouteSheetTest, StoreLegLengthArmsTheNextTravelRowOrNothing) {
    const struct {
        const char* name;
        int row;
        std::vector<std::pair<int, TransportKind>> kinds;  // rows below given other kinds
        int expected_current;
    } cases[] = {
        {"next row travels", 0, {{1, kBicycle}}, 1},
        {"past a rest stop", 1, {{2, kRestStop}}, 3},
        {"past a rest stop and a row without transport", 2, {{3, kRestStop}, {4, kNoTransport}}, 5},
        {"only rest stops below", 4, {{5, kRestStop}, {6, kRestStop}}, kNothingSelected},
        {"the last row", 6, {}, kNothingSelected},
    };
    // 2000 m is written as 2.00 in the measured row whichever row ends up armed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SheetFixture f;
        for (const auto& [row, kind] : c.kinds) f.sheet.SetTransport(row, kind);
        f.sheet.SelectLeg(c.row);
        f.host.focused_cells.clear();
        f.sheet.StoreLegLength(c.row, 2000);
        EXPECT_EQ(f.sheet.CurrentLeg(), c.expected_current);
        std::vector<CellColour> yellow(7, N);
        if (IsRow(c.expected_current)) {
            EXPECT_EQ(f.host.focused_cells, std::vector<int>{c.expected_current});
            yellow[static_cast<size_t>(c.expected_current)] = Y;
            EXPECT_EQ(f.LengthColours(), yellow);
        } else {
            EXPECT_TRUE(f.host.focused_cells.empty());
            EXPECT_EQ(f.sheet.SavedLeg(), c.row);  // F2 or a click chooses it again
        }
        EXPECT_EQ(f.sheet.Leg(c.row).length_text, "2.00");
    }
}

// kMaxLegMetres caps what one row holds. A bar of 2147483 Km over 100 pixels exceeds it, so the
// factor is 0 and one Scale refusal is sent. 100000 Km gives kMaxLegMetres / 100 m per pixel, so a
// 100,000 Km bar is exactly the cap. Refused values include the cap plus one metre, infinity and
// NaN.
TEST(RouteSheetTest, ALengthLongerThanARowHoldsIsRefusedWhereItArises) {
    using What = SheetView::RefusedLength;
    // The scale: a bar longer than a row holds gives no scale, and says so.
    {
        SheetFixture f;
        f.sheet.SetShukushakuMText("2147483");  // Km: the longest the integer product takes
        EXPECT_EQ(f.sheet.ScaleFactor(), 0);
        ASSERT_EQ(f.host.refused.size(), 1u);
        EXPECT_EQ(f.host.refused[0].first, What::Scale);
        EXPECT_EQ(f.host.refused[0].second, kScaleTooLongMessage);
        f.sheet.SetShukushakuMText("100000");  // the longest bar: a scale again
        EXPECT_EQ(f.sheet.ScaleFactor(), kMaxLegMetres / 100);
        EXPECT_EQ(f.host.refused.size(), 1u);
    }
    // A measurement: what a row cannot hold is not stored; the row gets back what it held
    // before the start (saved as it was), and the selection stays where it was.
    const Extended refused[] = {kMaxLegMetres + 1, 200 * 2147483000.0L,
                                std::numeric_limits<Extended>::infinity(),
                                std::numeric_limits<Extended>::quiet_NaN()};
    // Row 2 is measured at 1234.5 m, re-armed, marked saved and cleared as a road start would be.
    // The refused store must put 1234.5 m and its text back, keep row 2 armed, leave the flag
    // saved and send exactly one Measurement refusal.
    for (const Extended metres : refused) {
        SheetFixture f;
        f.sheet.SelectLeg(2);
        f.sheet.StoreLegLength(2, 1234.5L);
        const std::string length_before = f.sheet.Leg(2).length_text;
        f.sheet.SelectLeg(2);
        f.sheet.SetSaved(true);
        // The clear marks the start of a road; what the row held before it is what the refusal
        // gives back.
        f.sheet.ClearLegLength(2);
        f.sheet.StoreLegLength(2, metres);
        EXPECT_EQ(f.sheet.LegMetres(2), 1234.5L) << static_cast<double>(metres);
        EXPECT_EQ(f.sheet.Leg(2).length_text, length_before);
        EXPECT_EQ(f.sheet.CurrentLeg(), 2);
        EXPECT_TRUE(f.sheet.Saved());
        ASSERT_EQ(f.host.refused.size(), 1u) << static_cast<double>(metres);
        EXPECT_EQ(f.host.refused[0].first, What::Measurement);
        EXPECT_EQ(f.host.refused[0].second, kMeasurementTooLongMessage);
    }
}

TEST(RouteSheetTest, ArrivalsAndTotalsAreRightUpToTheLongestLegs) {
    // Seven of the longest legs at 1 km/h, the slowest speed that times a leg: 100,000
    // hours each, 6,000,000 minutes.
    RouteSheet sheet;
    sheet.SetSpeeds({1, 1, 1, 1});
    sheet.SetStartHourText("18");
    sheet.SetStartMinitText("30");
    for (int row = 0; row < RouteSheet::kLegCount; ++row) sheet.StoreLegLength(row, kMaxLegMetres);
    // kMaxLegMetres / 1000 km at 1 km/h is 100,000 h, 6,000,000 min per leg. Row r arrives at
    // (1110 + 6,000,000 × (r + 1)) mod 1440 minutes; for row 0 that is 6,001,110 mod 1440 = 630,
    // so 10:30.
    const int64_t leg_minutes = static_cast<int64_t>(kMaxLegMetres / 1000 * 60);
    for (int row = 0; row < RouteSheet::kLegCount; ++row) {
        const int64_t minutes = (18 * 60 + 30 + leg_minutes * (row + 1)) % (24 * 60);
        char expected[8];
        std::snprintf(expected, sizeof expected, "%02d:%02d", static_cast<int>(minutes / 60),
                      static_cast<int>(minutes % 60));
        EXPECT_EQ(sheet.Leg(row).arrival_text, expected) << "row " << row;
        EXPECT_EQ(sheet.Leg(row).duration_text, "100000時間") << "row " << row;
    }
    // Seven legs of 100,000 Km total 700,000 Km, still printed in fixed form.
    EXPECT_EQ(sheet.TotalLengthText(), "700000.00");
    EXPECT_EQ(sheet.TotalUnitText(), "Km");
    EXPECT_EQ(sheet.TotalHourText(), "700000時間");
    sheet.MenuOptionClick(&SheetOptions::yard);
    EXPECT_EQ(sheet.TotalLengthText(), FormatFixed(7 * kMaxLegMetres / kMetresPerYard));
    // In yards the total is about 765.5 million, nine integer digits, which FormatFixed still
    // prints without an exponent.
    EXPECT_EQ(sheet.TotalLengthText().find('E'), std::string::npos);
}

// Clearing writes "0" and zeroes metres and hours, but the m label given when the row was stored
// stays. With no time left, the arrival falls back to the departure.
TEST(RouteSheetTest, ClearLegLengthEmptiesTheRowButKeepsItsUnit) {
    SheetFixture f;
    RouteSheet& s = f.sheet;
    s.ComboBoxShukushaku_MChange(kScaleUnitMetre);
    s.SetStartHourText("08");
    s.StoreLegLength(0, 800);
    ASSERT_EQ(s.Leg(0).length_text, "800.00");
    ASSERT_EQ(s.Leg(0).arrival_text, "08:01");  // 800 m at 40 km/h: 1.2 min

    s.ClearLegLength(0);
    EXPECT_EQ(s.Leg(0).length_text, "0");
    EXPECT_EQ(s.Leg(0).unit_label, "m");
    EXPECT_EQ(s.LegMetres(0), 0);
    EXPECT_EQ(s.LegHours(0), 0);
    EXPECT_EQ(s.Leg(0).duration_text, "0時間0分");
    EXPECT_EQ(s.Leg(0).arrival_text, "08:00");
    EXPECT_EQ(s.TotalLengthText(), "0");
}

// Two legs of 0.6 min arrive after 1 + 1 = 2 min rather than after the rounded 1.2 min sum of 1,
// and two legs of 0.4 min add nothing. Rows with no hours repeat the last arrival.
TEST(RouteSheetTest, ArrivalsChainRoundEachLegAndWrapAtMidnight) {
    const struct {
        const char* hour;
        const char* minute;
        std::vector<Extended> minutes;  // per row
        Texts arrivals;
    } cases[] = {
        {"08", "00", {10, 20, 30}, {"08:10", "08:30", "09:00", "09:00", "09:00", "09:00", "09:00"}},
        {"23", "30", {45}, {"00:15", "00:15", "00:15", "00:15", "00:15", "00:15", "00:15"}},
        // Each leg is rounded to whole minutes before it is added.
        {"00", "00", {0.6L, 0.6L}, {"00:01", "00:02", "00:02", "00:02", "00:02", "00:02", "00:02"}},
        {"00", "00", {0.4L, 0.4L}, {"00:00", "00:00", "00:00", "00:00", "00:00", "00:00", "00:00"}},
    };
    for (const auto& c : cases) {
        SheetFixture f;
        f.sheet.SetStartHourText(c.hour);
        f.sheet.SetStartMinitText(c.minute);
        for (size_t i = 0; i < c.minutes.size(); ++i) {
            f.sheet.SetLegHours(static_cast<int>(i), c.minutes[i] / 60);
        }
        // Arrival texts are recomputed here, once all hours have been set.
        f.sheet.UpdateArrivalTimes();
        EXPECT_EQ(f.ArrivalTexts(), c.arrivals) << c.hour << ":" << c.minute;
    }
    SheetFixture f;
    f.sheet.SetStartHourText("23");
    f.sheet.SetStartMinitText("30");
    f.sheet.SetLegHours(0, 0.75L);
    f.sheet.UpdateArrivalTimes();
    // 23:30 plus 0.75 h is 24:15, kept as 1 day and 15/1440.
    EXPECT_NEAR(f.sheet.ArrivalTimes(0), 1 + 15.0 / 1440, 1e-9);  // the date moves on
}

// Hours 0 to 23 and minutes 0 to 59 are valid, with single digits allowed. An empty, negative or
// out-of-range text makes the start invalid and disables the update button.
TEST(RouteSheetTest, DepartureTimeValidity) {
    const struct {
        const char* hour;
        const char* minute;
        bool valid;
    } cases[] = {
        {"23", "59", true}, {"7", "5", true},    {"24", "00", false}, {"23", "60", false},
        {"", "00", false},  {"-1", "00", false}, {"12", "", false},
    };
    for (const auto& c : cases) {
        RouteSheet s;
        s.SetStartHourText(c.hour);
        s.SetStartMinitText(c.minute);
        EXPECT_EQ(s.StartTimeValid(), c.valid) << c.hour << ":" << c.minute;
        EXPECT_EQ(s.ArriveTimeChangeEnabled(), c.valid);
    }
    RouteSheet s;
    s.SetStartHourText("7");
    s.SetStartMinitText("05");
    // StartTime is a fraction of a day: 7:05 is 425 / 1440.
    EXPECT_DOUBLE_EQ(s.StartTime(), (7 * 60 + 5) / 1440.0);
}

// While the departure is invalid, insert and clear leave the arrival texts untouched. After the
// update button, 23:00 plus row 0's hour is 24:00, shown as 00:00 in every row, and the sheet is
// unsaved.
TEST(RouteSheetTest, InvalidDepartureFreezesArrivalsUntilUpdate) {
    SheetFixture f;
    RouteSheet& s = f.sheet;
    s.SetStartHourText("08");
    s.SetLegHours(0, 1);
    s.UpdateArrivalTimes();
    ASSERT_EQ(s.Leg(0).arrival_text, "09:00");

    s.SetStartHourText("24");
    s.SelectLeg(1);
    s.BtnInsartClick();
    s.SelectLeg(1);
    s.BtnClearClick();
    EXPECT_EQ(f.ArrivalTexts()[0], "09:00");
    EXPECT_EQ(f.ArrivalTexts()[1], "09:00");

    s.SetStartHourText("23");  // valid again: "更新" enabled, arrivals not yet applied
    EXPECT_TRUE(s.ArriveTimeChangeEnabled());
    EXPECT_EQ(f.ArrivalTexts()[0], "09:00");

    s.SetSaved(true);
    s.BtnArriveTimeChangeClick();
    EXPECT_EQ(f.ArrivalTexts(), Texts(7, "00:00"));  // 23:00 plus the hour of row 0
    EXPECT_FALSE(s.Saved());
}

TEST(RouteSheetTest, TotalsUnitFollowsRowsAndSum) {
    SheetFixture f;
    RouteSheet& s = f.sheet;
    s.ComboBoxShukushaku_MChange(kScaleUnitMetre);
    s.StoreLegLength(0, 500);
    s.StoreLegLength(1, 500);
    EXPECT_EQ(s.TotalLengthText(), "1000.00");  // exactly 1000 m shown in m stays in m
    EXPECT_EQ(s.TotalUnitText(), "m");
    s.StoreLegLength(2, 500);
    EXPECT_EQ(s.TotalLengthText(), "1.50");
    EXPECT_EQ(s.TotalUnitText(), "Km");
    s.MenuOptionClick(&SheetOptions::yard);
    EXPECT_EQ(s.TotalLengthText(), "1640.42");
    EXPECT_EQ(s.TotalUnitText(), "ヤード");

    SheetFixture single;
    single.sheet.ComboBoxShukushaku_MChange(kScaleUnitMetre);
    single.sheet.StoreLegLength(3, 1000);  // the row itself reads Km, so the total does too
    EXPECT_EQ(single.sheet.TotalLengthText(), "1.00");
    EXPECT_EQ(single.sheet.TotalUnitText(), "Km");
}

// Choosing the rest stop minimises the main window, opens the rest dialog and unsaves the sheet.
// SetRestLeg(30) then gives the row 0 m, 0.5 h and the name 休憩. Row 1's 5 km leaves the total, and
// the 2 km car leg (3 min) plus 30 min of rest gives 33分. The armed row is disarmed and painted
// Normal.
TEST(RouteSheetTest, RestStopReplacesTheRowsLength) {
    SheetFixture f;
    RouteSheet& s = f.sheet;
    s.StoreLegLength(0, 2000);
    s.StoreLegLength(1, 5000);
    s.SetPointName(2, "駅");
    ASSERT_EQ(s.TotalLengthText(), "7.00");
    s.SelectLeg(1);
    s.SetSaved(true);

    s.ComboBoxShudanEnter(1);
    s.ComboBoxShudanChange(1, kRestStop);
    EXPECT_EQ(s.RestLeg(), 1);
    EXPECT_EQ(f.host.minimise_calls, 1);
    EXPECT_EQ(f.host.rest_dialogs, 1);
    EXPECT_FALSE(s.Saved());

    EXPECT_TRUE(s.SetRestLeg(30));
    const RouteLeg& rest = s.Leg(1);
    EXPECT_EQ(rest.length_text, "0");
    EXPECT_EQ(rest.metres, 0);
    EXPECT_EQ(rest.hours, 0.5L);
    EXPECT_EQ(rest.duration_text, "30分");
    EXPECT_EQ(rest.point_name, "休憩");
    EXPECT_EQ(s.TotalLengthText(), "2.00");
    EXPECT_EQ(s.TotalHourText(), "33分");  // 3 min of driving + 30 min of rest
    EXPECT_EQ(s.CurrentLeg(), kNothingSelected);
    EXPECT_EQ(rest.length_colour, CellColour::Normal);

    s.ComboBoxShudanChange(2, kRestStop);
    EXPECT_TRUE(s.SetRestLeg(10));
    EXPECT_EQ(s.Leg(2).point_name, "駅");  // a name of its own is kept
}

// Rest minutes must lie in 1 to 300. A refusal returns false and leaves the 12 km car leg (12 / 40
// h = 18 min), its length text and its empty name as they were.
TEST(RouteSheetTest, RestOutsideOneMinuteToFiveHoursIsRefusedAndChangesNothing) {
    struct Case {
        int minutes;
        bool accepted;
        const char* duration;
    };
    for (const Case c : {Case{0, false, "18分"}, Case{-30, false, "18分"}, Case{301, false, "18分"},
                         Case{1, true, "1分"}, Case{300, true, "5時間"}}) {
        SCOPED_TRACE(c.minutes);
        SheetFixture f;
        RouteSheet& s = f.sheet;
        s.StoreLegLength(0, 12'000);  // 18 min by car
        s.ComboBoxShudanChange(0, kRestStop);
        EXPECT_EQ(s.SetRestLeg(c.minutes), c.accepted);
        EXPECT_EQ(s.Leg(0).duration_text, c.duration);
        EXPECT_EQ(s.Leg(0).length_text, c.accepted ? "0" : "12.00");
        EXPECT_EQ(s.Leg(0).point_name, c.accepted ? "休憩" : "");
    }
}

// Entering the transport box records the current transport and drops the target; cancelling the
// rest dialog puts that transport back.
TEST(RouteSheetTest, CancelledRestPutsThePreviousTransportBack) {
    SheetFixture f;
    f.sheet.SetTransport(3, kWalking);
    f.sheet.SelectLeg(3);
    f.sheet.ComboBoxShudanEnter(3);
    EXPECT_EQ(f.sheet.PrevTransport(), kWalking);
    EXPECT_EQ(f.sheet.TargetLeg(), -1);
    f.sheet.ComboBoxShudanChange(3, kRestStop);
    f.sheet.CancelRestLeg();
    EXPECT_EQ(f.sheet.Transport(3), kWalking);
    EXPECT_EQ(f.host.rest_dialogs, 1);
}

// A transport change retimes a row from its metres. 6 km by car is 0.15 h (9 min), and on foot it
// is 1.5 h (so 4 km/h), arriving 01:30 from 00:00. An armed row switched to no transport is
// disarmed and painted Normal.
TEST(RouteSheetTest, TransportChangeRetimesOnlyMeasuredRows) {
    SheetFixture f;
    RouteSheet& s = f.sheet;
    s.ComboBoxShudanChange(4, kWalking);  // empty row: nothing to retime, yet a save keeps it
    EXPECT_EQ(s.Leg(4).duration_text, "0時間0分");
    EXPECT_FALSE(s.Saved());

    s.StoreLegLength(0, 6000);
    ASSERT_EQ(s.Leg(0).duration_text, "9分");
    s.SetSaved(true);
    s.ComboBoxShudanChange(0, kWalking);
    EXPECT_EQ(s.LegHours(0), 1.5L);
    EXPECT_EQ(s.Leg(0).duration_text, "1時間30分");
    EXPECT_EQ(s.Leg(0).arrival_text, "01:30");
    EXPECT_FALSE(s.Saved());

    // A rest row switched back to travel keeps its rest time until a length comes in.
    s.ComboBoxShudanChange(1, kRestStop);
    EXPECT_TRUE(s.SetRestLeg(20));
    s.ComboBoxShudanChange(1, kCarOrdinaryRoad);
    EXPECT_EQ(s.Leg(1).duration_text, "20分");

    s.SelectLeg(2);
    s.ComboBoxShudanChange(2, kNoTransport);
    EXPECT_EQ(s.CurrentLeg(), kNothingSelected);
    EXPECT_EQ(s.Leg(2).length_colour, CellColour::Normal);
}

// With loading set, the transport is still written, but no rest dialog opens, the flag stays
// saved, and entering the box records no previous transport.
TEST(RouteSheetTest, WhileLoadingTransportAndLengthChangesDoNothingElse) {
    SheetFixture f;
    f.sheet.SetLoading(true);
    f.sheet.ComboBoxShudanChange(0, kRestStop);
    f.sheet.SetLengthText(1, "12.00");
    f.sheet.ComboBoxShudanEnter(2);
    f.sheet.SetLoading(false);
    EXPECT_EQ(f.sheet.Transport(0), kRestStop);
    EXPECT_EQ(f.host.rest_dialogs, 0);
    EXPECT_TRUE(f.sheet.Saved());
    EXPECT_EQ(f.sheet.PrevTransport(), 0);
}

// RetimeAllLegs recomputes travel rows from their metres: 12 km at 80 km/h is 0.15 h, 9 min. The
// rest row keeps its 0.5 h, so row 1 arrives 9 + 30 minutes after 00:00.
TEST(RouteSheetTest, RetimeAllLegsUsesNewSpeedsAndKeepsRestTimes) {
    SheetFixture f;
    RouteSheet& s = f.sheet;
    s.StoreLegLength(0, 12000);
    ASSERT_EQ(s.Leg(0).duration_text, "18分");
    s.ComboBoxShudanChange(1, kRestStop);
    EXPECT_TRUE(s.SetRestLeg(30));

    s.SetSpeeds({80, 80, 4, 10});
    s.RetimeAllLegs();
    EXPECT_EQ(s.LegHours(0), 0.15L);
    EXPECT_EQ(s.Leg(0).duration_text, "9分");
    EXPECT_EQ(s.LegHours(1), 0.5L);
    EXPECT_EQ(f.ArrivalTexts()[1], "00:39");
}

// A speed of zero or below gives no new time: the 0.5 h set before stays, while the length text
// and the totals still follow the 5 km.
TEST(RouteSheetTest, SpeedOfZeroOrLessLeavesTheDurationAlone) {
    for (int speed : {0, -40}) {
        SheetFixture f;
        f.sheet.SetSpeeds({speed, 80, 4, 10});
        f.sheet.SetLegHours(0, 0.5L);
        f.sheet.StoreLegLength(0, 5000);
        EXPECT_EQ(f.sheet.LegHours(0), 0.5L) << speed;
        EXPECT_EQ(f.sheet.Leg(0).duration_text, "30分");
        EXPECT_EQ(f.sheet.TotalLengthText(), "5.00");  // the totals still follow the length
    }
}

// Insert at the target moves that row and all rows below it down one, so the old row 7 falls off.
// The new row has no name, car transport, zero hours and the Km label, even though the scale unit
// is metres. Moved rows keep their labels and hours; 200 m on foot is 0.2 / 4 = 0.05 h. The total
// is 100 + … + 600 = 2100 m, 2.10 Km. The armed row stays, and the target is used up.
TEST(RouteSheetTest, InsertShiftsRowsDownFromTheTarget) {
    SheetFixture f;
    RouteSheet& s = f.sheet;
    s.ComboBoxShukushaku_MChange(kScaleUnitMetre);
    s.SetTransport(1, kWalking);
    for (int i = 0; i < 7; ++i) {
        s.SetPointName(i, "P" + std::to_string(i));
        s.StoreLegLength(i, 100.0L * (i + 1));
    }
    s.SelectLeg(0);
    s.BtnInsartClick();

    EXPECT_EQ(f.LengthTexts(),
              (Texts{"0", "100.00", "200.00", "300.00", "400.00", "500.00", "600.00"}));
    const RouteLeg& empty = s.Leg(0);
    EXPECT_EQ(empty.point_name, "");
    EXPECT_EQ(empty.transport, kCarOrdinaryRoad);
    EXPECT_EQ(empty.unit_label, "Km");
    EXPECT_EQ(empty.duration_text, "0時間0分");
    EXPECT_EQ(empty.hours, 0);
    EXPECT_EQ(s.Leg(1).point_name, "P0");
    EXPECT_EQ(s.Leg(1).unit_label, "m");
    EXPECT_EQ(s.Leg(2).transport, kWalking);
    EXPECT_EQ(s.Leg(2).hours, 0.05L);  // 200 m on foot, moved with its row
    EXPECT_EQ(s.Leg(6).point_name, "P5");
    EXPECT_EQ(s.TotalLengthText(), "2.10");
    EXPECT_EQ(s.CurrentLeg(), 0);
    EXPECT_EQ(s.TargetLeg(), -1);

    const Texts before = f.LengthTexts();
    s.SelectLeg(6);
    s.BtnInsartClick();  // the last row: nothing to insert
    s.BtnInsartClick();  // no target
    EXPECT_EQ(f.LengthTexts(), before);
    EXPECT_EQ(s.Leg(6).point_name, "P5");
}

// InsertDropsLastRow is true when row 7 holds a length, a name or a rest that the insert would
// push out. A changed transport alone does not count, and inserting at row 7 itself moves nothing.
TEST(RouteSheetTest, InsertAsksWhenRowSevenHoldsSomething) {
    const struct {
        const char* what;
        void (*fill_row_7)(RouteSheet&);
        int target;
        bool drops;
    } cases[] = {
        {"an empty row 7", [](RouteSheet&) {}, 0, false},
        {"a length", [](RouteSheet& s) { s.StoreLegLength(6, 1500); }, 0, true},
        {"a name only", [](RouteSheet& s) { s.EditPointChange(6, "終点"); }, 5, true},
        {"a rest",
         [](RouteSheet& s) {
             s.ComboBoxShudanChange(6, kRestStop);
             EXPECT_TRUE(s.SetRestLeg(10));
         },
         3, true},
        {"another transport only", [](RouteSheet& s) { s.ComboBoxShudanChange(6, kWalking); }, 0,
         false},
        {"a length, insert at row 7: nothing moves",
         [](RouteSheet& s) { s.StoreLegLength(6, 1500); }, 6, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SheetFixture f;
        RouteSheet& s = f.sheet;
        c.fill_row_7(s);
        s.SelectLeg(c.target);
        EXPECT_EQ(s.InsertDropsLastRow(), c.drops);
    }
}

// RestoreClearedLeg gives back the content a road start cleared. If nothing else changed, it
// restores the saved flag too. A name typed elsewhere still lets the row come back but keeps the
// sheet unsaved. A finished road or moved rows leave nothing to restore.
TEST(RouteSheetTest, AGivenUpRoadGivesItsRowBack) {
    const struct {
        const char* what;
        void (*meanwhile)(RouteSheet&);
        bool restored;
        bool saved;
    } cases[] = {
        {"nothing else", [](RouteSheet&) {}, true, true},
        {"a name typed during a pause", [](RouteSheet& s) { s.EditPointChange(5, "x"); }, true,
         false},
        {"the road ended", [](RouteSheet& s) { s.StoreLegLength(1, 2500); }, false, false},
        {"rows moved",
         [](RouteSheet& s) {
             s.SelectLeg(0);
             s.BtnInsartClick();
         },
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SheetFixture f;
        RouteSheet& s = f.sheet;
        s.SetStartHourText("09");
        s.StoreLegLength(0, 3000);  // 3.00 Km by car: 4.5 minutes
        s.StoreLegLength(1, 1500);
        s.SetSaved(true);
        // A copy, since the row changes below.
        const RouteLeg before = s.Leg(1);
        const std::string total = s.TotalLengthText();

        s.ClearLegLength(1);
        EXPECT_EQ(s.Leg(1).length_text, "0");
        EXPECT_FALSE(s.Saved());
        c.meanwhile(s);
        s.RestoreClearedLeg();

        if (c.restored) {
            EXPECT_EQ(s.Leg(1).length_text, before.length_text);
            EXPECT_EQ(s.Leg(1).unit_label, before.unit_label);
            EXPECT_EQ(s.LegMetres(1), before.metres);
            EXPECT_EQ(s.Leg(1).duration_text, before.duration_text);
            EXPECT_EQ(s.LegHours(1), before.hours);
            EXPECT_EQ(s.Leg(1).arrival_text, before.arrival_text);
            EXPECT_EQ(s.TotalLengthText(), total);
        } else {
            EXPECT_NE(s.Leg(1).length_text, before.length_text);
        }
        EXPECT_EQ(s.Saved(), c.saved);
    }
}

// A road started in row 1, paused, aimed at row 3 and ended there: row 3 gets the road,
// and row 1 what it held before the start, unless the user typed a length into it since.
TEST(RouteSheetTest, ARoadEndedInAnotherRowGivesTheStartRowBackWhatItHeld) {
    // With "2" typed into row 1, that text stays and holds no metres, so the total is row 3's 4 km
    // alone. Left alone, row 1 gets its 1.25 km back and the total is 5.25.
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "a length typed into row 1 meanwhile" : "row 1 left alone");
        SheetFixture f;
        RouteSheet& s = f.sheet;
        s.StoreLegLength(0, 1250);
        const RouteLeg before = s.Leg(0);
        s.SelectLeg(0);
        s.ClearLegLength(0);  // the road starts in row 1
        if (typed) s.SetLengthText(0, "2");
        s.SelectLeg(2);  // paused: row 3's length cell clicked
        s.StoreLegLength(2, 4000);
        EXPECT_EQ(s.Leg(2).length_text, "4.00");
        EXPECT_EQ(s.LegMetres(2), 4000);
        if (typed) {
            EXPECT_EQ(s.Leg(0).length_text, "2");
        } else {
            EXPECT_EQ(s.Leg(0).length_text, before.length_text);
            EXPECT_EQ(s.Leg(0).unit_label, before.unit_label);
            EXPECT_EQ(s.LegMetres(0), before.metres);
            EXPECT_EQ(s.Leg(0).duration_text, before.duration_text);
        }
        EXPECT_EQ(s.TotalLengthText(), typed ? "4.00" : "5.25");  // typed text holds no metres
        // Nothing is left to give back: a later road in the same row changes only it.
        s.ClearLegLength(3);
        s.StoreLegLength(3, 1000);
        EXPECT_EQ(s.Leg(2).length_text, "4.00");
    }
}

// On a rest row Clear resets everything to car transport with no name or time. On a travel row it
// empties only the length and keeps transport, name and Km label. Both use up the target, so the
// last click changes nothing. The armed row 3 stays armed.
TEST(RouteSheetTest, ClearEmptiesTheTargetRowAndResetsARestStop) {
    SheetFixture f;
    RouteSheet& s = f.sheet;
    s.ComboBoxShudanChange(2, kRestStop);
    EXPECT_TRUE(s.SetRestLeg(30));
    s.SetTransport(3, kBicycle);
    s.SetPointName(3, "港");
    s.StoreLegLength(3, 2000);
    s.SelectLeg(3);

    s.SelectLeg(2);  // not allowed for a rest row, but it becomes the target
    s.BtnClearClick();
    EXPECT_EQ(s.Transport(2), kCarOrdinaryRoad);
    EXPECT_EQ(s.Leg(2).point_name, "");
    EXPECT_EQ(s.Leg(2).duration_text, "0時間0分");
    EXPECT_EQ(s.LegHours(2), 0);
    EXPECT_EQ(s.TargetLeg(), -1);

    s.SelectLeg(3);
    s.BtnClearClick();
    EXPECT_EQ(s.Transport(3), kBicycle);
    EXPECT_EQ(s.Leg(3).point_name, "港");
    EXPECT_EQ(s.Leg(3).length_text, "0");
    EXPECT_EQ(s.Leg(3).unit_label, "Km");
    EXPECT_EQ(s.TotalLengthText(), "0");
    EXPECT_EQ(s.CurrentLeg(), 3);

    s.StoreLegLength(3, 2000);
    s.BtnClearClick();  // no target
    EXPECT_EQ(s.Leg(3).length_text, "2.00");
}

// All clear empties every row to "0" with the unit label the yard option gives, turns the rest row
// back to car but keeps the bicycle, and leaves the selection and total unit alone. Arrivals fall
// back to the 08:00 departure, and the sheet counts as saved.
TEST(RouteSheetTest, ClearAllEmptiesEveryRowAndCountsAsSaved) {
    for (bool yards : {false, true}) {
        SheetFixture f;
        RouteSheet& s = f.sheet;
        s.ApplyStartupOptions(SheetOptions{.yard = yards});
        s.SetStartHourText("08");
        s.StoreLegLength(0, 3000);
        s.SetPointName(0, "A");
        s.ComboBoxShudanChange(1, kRestStop);
        EXPECT_TRUE(s.SetRestLeg(15));
        s.SetTransport(2, kBicycle);
        const std::string total_unit = s.TotalUnitText();
        const int current = s.CurrentLeg();

        s.BtnAllClearClick();
        for (int i = 0; i < 7; ++i) {
            const RouteLeg& leg = s.Leg(i);
            EXPECT_EQ(leg.point_name, "");
            EXPECT_EQ(leg.length_text, "0");
            EXPECT_EQ(leg.metres, 0);
            EXPECT_EQ(leg.unit_label, yards ? "ヤード" : "Km");
            EXPECT_EQ(leg.duration_text, "0時間0分");
            EXPECT_EQ(leg.hours, 0);
            EXPECT_EQ(leg.arrival_text, "08:00");
        }
        EXPECT_EQ(s.Transport(1), kCarOrdinaryRoad);
        EXPECT_EQ(s.Transport(2), kBicycle);
        EXPECT_EQ(s.TotalLengthText(), "0");
        EXPECT_EQ(s.TotalHourText(), "0時間0分");
        EXPECT_EQ(s.TotalUnitText(), total_unit);
        EXPECT_TRUE(s.Saved());
        EXPECT_EQ(s.CurrentLeg(), current);
    }
}

// The flag drops only when a length text actually changes, and a store during loading leaves it
// set.
TEST(RouteSheetTest, SavedFlagFollowsRealLengthTextChanges) {
    SheetFixture f;
    RouteSheet& s = f.sheet;
    s.ClearLegLength(0);  // "0" stays "0": no change, nothing unsaved
    EXPECT_TRUE(s.Saved());
    s.StoreLegLength(0, 10);
    EXPECT_FALSE(s.Saved());
    s.SetSaved(true);
    s.SetLoading(true);
    s.StoreLegLength(1, 10);
    EXPECT_TRUE(s.Saved());
}

// A change to what a save keeps unsaves the sheet, and a change that leaves it equal does not: the
// same name again, or "9" for an hour already held as "09". Run again during a load, the flag
// stays set in every case.
TEST(RouteSheetTest, EveryChangeOfWhatASaveKeepsLeavesTheSheetUnsaved) {
    const struct {
        const char* what;
        void (*change)(RouteSheet&);
        bool unsaved;
    } cases[] = {
        {"a point name typed", [](RouteSheet& s) { s.EditPointChange(4, "駅"); }, true},
        {"the same name again", [](RouteSheet& s) { s.EditPointChange(3, "海岸"); }, false},
        {"transport of an empty row", [](RouteSheet& s) { s.ComboBoxShudanChange(4, kWalking); },
         true},
        {"departure hour typed", [](RouteSheet& s) { s.SetStartHourText("10"); }, true},
        {"departure hour padded", [](RouteSheet& s) { s.SetStartHourText("9"); }, false},
        {"an invalid departure", [](RouteSheet& s) { s.SetStartMinitText("75"); }, true},
        {"clear on a rest row",
         [](RouteSheet& s) {
             s.SelectLeg(2);
             s.BtnClearClick();
         },
         true},
        {"insert above empty rows",
         [](RouteSheet& s) {
             s.SelectLeg(4);
             s.BtnInsartClick();
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SheetFixture f;
        RouteSheet& s = f.sheet;
        // A measured row 3 named 海岸 and a rest row 2, departure 09:05.
        s.SetStartHourText("09");
        s.SetStartMinitText("05");
        s.EditPointChange(3, "海岸");
        s.StoreLegLength(3, 1200);
        s.ComboBoxShudanChange(2, kRestStop);
        ASSERT_TRUE(s.SetRestLeg(15));
        s.SetSaved(true);
        c.change(s);
        EXPECT_EQ(s.Saved(), !c.unsaved);
        // A load's own changes leave the flag alone.
        s.SetSaved(true);
        s.SetLoading(true);
        c.change(s);
        EXPECT_TRUE(s.Saved());
    }
}

// A store updates several cells and all clear updates every row, yet the host hears once for each.
TEST(RouteSheetTest, HostHearsOnceAfterEachOperation) {
    SheetFixture f;
    f.host.sheet_changed = 0;
    f.sheet.StoreLegLength(0, 1234);
    EXPECT_EQ(f.host.sheet_changed, 1);
    f.sheet.BtnAllClearClick();
    EXPECT_EQ(f.host.sheet_changed, 2);
}

// Switching units rebuilds each text from stored metres, not from the previous text, so fifty
// round trips give identical strings. 1234.5678 m reads 1350.14 yards and 1.23 Km. The overlay is
// redrawn from the straight result's 80 pixels: 80 × 10 = 800 m, or 874.89 yards.
TEST(RouteSheetTest, YardSwitchRebuildsFromMetresWithoutDrift) {
    SheetFixture f;
    RouteSheet& s = f.sheet;
    s.StoreLegLength(0, 1000);
    s.StoreLegLength(1, 800);  // scale unit Km: 0.80 Km
    s.StoreLegLength(3, 1234.5678L);
    f.host.straight_visible = true;
    f.host.straight_pixels = 80;  // 800 m at 10 m per pixel
    const Texts metric = f.LengthTexts();
    const Texts yard = {"1093.61", "874.89", "0", "1350.14", "0", "0", "0"};

    for (int round = 0; round < 50; ++round) {
        s.MenuOptionClick(&SheetOptions::yard);
        ASSERT_EQ(f.LengthTexts(), yard) << round;
        EXPECT_EQ(s.Leg(2).unit_label, "ヤード");
        EXPECT_EQ(f.host.overlay_lengths.back(), "874.89ヤード");
        s.MenuOptionClick(&SheetOptions::yard);
        ASSERT_EQ(f.LengthTexts(), metric) << round;
        EXPECT_EQ(s.Leg(2).unit_label, "Km");
        EXPECT_EQ(s.Leg(1).unit_label, "Km");
        EXPECT_EQ(f.host.overlay_lengths.back(), "800.00m");
    }
    EXPECT_EQ(metric, (Texts{"1.00", "0.80", "0", "1.23", "0", "0", "0"}));
    EXPECT_EQ(s.ScaleFactor(), 10);  // the scale is not touched by the yard option
}

// At startup the yard option relabels all seven rows and the total.
TEST(RouteSheetTest, StartupYardOptionSetsEveryUnitLabel) {
    RouteSheet s;
    s.ApplyStartupOptions(SheetOptions{.yard = true});
    for (int i = 0; i < 7; ++i) EXPECT_EQ(s.Leg(i).unit_label, "ヤード");
    EXPECT_EQ(s.TotalUnitText(), "ヤード");
    EXPECT_TRUE(s.Options().yard);
}

}  // namespace
}  // namespace torvenik
