// The scale row, the selection of the row that receives the next measurement, the
// measurement mode and the option items.
#include <gtest/gtest.h>

#include "recording_host.h"
#include "sheet/distance_units.h"
#include "sheet/route_sheet.h"

namespace torvenik {
namespace {

// Single letters keep the seven-entry colour rows in the cases readable.
constexpr CellColour N = CellColour::Normal;
constexpr CellColour Y = CellColour::Yellow;
constexpr CellColour O = CellColour::Olive;
using Colours = std::vector<CellColour>;

// The expected two-line caption: the scale text, two carriage returns, then the hint, as shown
// with the WithHint label height.
std::string WithHint(std::string_view scale_text, std::string_view hint) {
    return std::string(scale_text) + "\r\r" + std::string(hint);
}

// The factor is metres per pixel: 1 Km over 100 pixels is 1000 / 100 = 10, and the metre unit
// gives 1 / 100 = 0.01. A pixel count of 0 gives factor 0, yet the caption is still rebuilt.
TEST(ScaleRowTest, ChangeHandlersRecomputeTheFactorAndTheLabel) {
    RecordingHost host;
    RouteSheet s(&host, &host);
    EXPECT_EQ(s.ScaleFactor(), 0);

    s.SetShukushakuMText("1");
    EXPECT_EQ(s.ScaleFactor(), 0);
    EXPECT_EQ(s.LastScaleLabel().caption, "1Km/0pixel");

    s.SetShukuShakuPText("100");
    EXPECT_EQ(s.ScaleFactor(), 10);
    EXPECT_EQ(host.labels.back(), (ScaleLabel{"1Km/100pixel", ScaleLabelHeight::OneLine}));

    s.ComboBoxShukushaku_MChange(kScaleUnitMetre);
    EXPECT_EQ(s.ScaleFactor(), 0.01L);
    EXPECT_EQ(s.LastScaleLabel().caption, "1m/100pixel");

    // Retyping: the empty box keeps the old factor and the old label.
    const size_t labels = host.labels.size();
    s.SetShukuShakuPText("");
    s.SetShukushakuMText("");
    EXPECT_EQ(s.ScaleFactor(), 0.01L);
    EXPECT_EQ(host.labels.size(), labels);

    s.SetShukushakuMText("5");
    s.SetShukuShakuPText("0");
    EXPECT_EQ(s.ScaleFactor(), 0);
    EXPECT_EQ(s.LastScaleLabel().caption, "5m/0pixel");

    // Each handler reads the other box first: a 0 there ends it before the bad box.
    s.SetShukushakuMText("");
    // The pixel box still holds 0, so the empty distance text is written into the caption instead
    // of being kept out.
    EXPECT_EQ(s.LastScaleLabel().caption, "m/0pixel");
    s.SetShukushakuMText("0");
    s.SetShukuShakuPText("");
    // Now the distance reads 0, so the empty pixel text reaches the caption in the same way.
    EXPECT_EQ(s.LastScaleLabel().caption, "0m/pixel");
}

// Which hint shows depends on state. With click measuring on and nothing armed the click hint
// shows, or the F2 hint if the main window is minimised after a disarm. An armed row or straight
// mode shows the Esc hint. With the option off the label is a single line at once, and with the
// engine paused the Default rule leaves the height Unchanged.
TEST(ScaleRowTest, HintLineFollowsTheCallersRule) {
    SheetFixture f;
    RouteSheet& s = f.sheet;
    s.MenuOptionClick(&SheetOptions::get_length_by_click);
    EXPECT_EQ(s.LastScaleLabel(),
              (ScaleLabel{WithHint("1Km/100pixel", kClickHint), ScaleLabelHeight::WithHint}));

    s.SelectLeg(0);
    EXPECT_EQ(s.LastScaleLabel().caption, WithHint("1Km/100pixel", kEscHint));

    s.DisarmLeg();
    EXPECT_EQ(s.LastScaleLabel().caption, WithHint("1Km/100pixel", kClickHint));
    f.host.minimised = true;
    s.DisarmLeg();
    EXPECT_EQ(s.LastScaleLabel().caption, WithHint("1Km/100pixel", kF2Hint));

    s.RadioGroupSokuteiModeClick(kStraightDistance);
    EXPECT_EQ(s.LastScaleLabel().caption, WithHint("1Km/100pixel", kEscHint));

    s.ShowScaleText(ScaleHintRule::Esc);  // the engine at the end of a capture
    EXPECT_EQ(s.LastScaleLabel().caption, WithHint("1Km/100pixel", kEscHint));

    s.MenuOptionClick(&SheetOptions::get_length_by_click);  // off: the hint vanishes at once
    EXPECT_EQ(s.LastScaleLabel(), (ScaleLabel{"1Km/100pixel", ScaleLabelHeight::OneLine}));
    f.host.paused = true;
    s.ShowScaleText(ScaleHintRule::Default);
    EXPECT_EQ(s.LastScaleLabel().height, ScaleLabelHeight::Unchanged);
}

// Arming needs a nonzero factor and a travelling transport. A refusal keeps an earlier armed row,
// but an earlier pixel box selection is dropped to nothing selected. In every case the target
// becomes 5 and the pixel box returns to Normal.
TEST(SelectionTest, SelectLegOnlyTakesTravelRowsWithAValidScale) {
    enum Prior { kNone, kRow3, kPixelBox };
    const struct {
        bool valid_scale;
        TransportKind kind;
        Prior prior;
        int current;
    } cases[] = {
        {true, kBicycle, kNone, 5},
        {true, kCarOrdinaryRoad, kPixelBox, 5},
        {false, kCarOrdinaryRoad, kNone, kNothingSelected},
        {true, kRestStop, kNone, kNothingSelected},
        {true, kNoTransport, kPixelBox, kNothingSelected},
        {true, kRestStop, kRow3, 3},  // a selected row stays selected
        {false, kWalking, kRow3, 3},
    };
    for (const auto& c : cases) {
        SheetFixture f;
        RouteSheet& s = f.sheet;
        if (c.prior == kRow3) s.SelectLeg(3);
        if (c.prior == kPixelBox) s.EditShukuShaku_PClick();
        // A pixel count of 0 makes the factor 0, which counts as no valid scale.
        if (!c.valid_scale) s.SetShukuShakuPText("0");
        s.SetTransport(5, c.kind);

        s.SelectLeg(5);
        EXPECT_EQ(s.CurrentLeg(), c.current) << c.kind << " prior " << c.prior;
        EXPECT_EQ(s.TargetLeg(), 5);
        EXPECT_EQ(s.PixelBoxColour(), N);
        Colours expected(7, N);
        if (c.current >= 0) expected[static_cast<size_t>(c.current)] = Y;
        EXPECT_EQ(f.LengthColours(), expected);
    }
}

// Disarming moves the armed row into SavedLeg, clears the target and paints that row olive, so F2
// has a row to return to.
TEST(SelectionTest, DisarmRemembersTheRowAndPaintsItOlive) {
    SheetFixture f;
    RouteSheet& s = f.sheet;
    s.SelectLeg(3);
    s.DisarmLeg();
    EXPECT_EQ(s.CurrentLeg(), kNothingSelected);
    EXPECT_EQ(s.SavedLeg(), 3);
    EXPECT_EQ(s.TargetLeg(), -1);
    EXPECT_EQ(f.LengthColours(), (Colours{N, N, N, O, N, N, N}));

    s.DisarmLeg();  // nothing selected: the remembered row stays olive
    EXPECT_EQ(s.SavedLeg(), 3);
    EXPECT_EQ(f.LengthColours(), (Colours{N, N, N, O, N, N, N}));

    s.SelectLeg(s.SavedLeg());  // F2 returns to it
    EXPECT_EQ(s.CurrentLeg(), 3);
    EXPECT_EQ(f.LengthColours(), (Colours{N, N, N, Y, N, N, N}));
}

// Clicking the pixel box remembers the armed row and highlights the box in its place. While the
// pixel text is 0 a capture is in progress and ReturnToSavedLeg refuses. Once a real count gives a
// factor (1000 / 237 m per pixel), it re-arms row 3 and focuses its cell. It also refuses when the
// saved row has since become a rest stop.
TEST(SelectionTest, ScaleCaptureReturnsToTheSavedRow) {
    SheetFixture f;
    RouteSheet& s = f.sheet;
    s.SelectLeg(3);
    s.EditShukuShaku_PClick();
    EXPECT_EQ(s.CurrentLeg(), kPixelBoxSelected);
    EXPECT_EQ(s.SavedLeg(), 3);
    EXPECT_EQ(s.PixelBoxColour(), Y);
    EXPECT_EQ(f.LengthColours(), Colours(7, N));
    // The host is asked once to clear any scale capture state.
    EXPECT_EQ(f.host.capturing_cleared, 1);
    EXPECT_EQ(s.TargetLeg(), -1);

    s.SetShukuShakuPText("0");  // capture begins
    EXPECT_EQ(s.ScaleFactor(), 0);
    EXPECT_FALSE(s.ReturnToSavedLeg());
    EXPECT_EQ(s.CurrentLeg(), kPixelBoxSelected);

    s.SetShukuShakuPText("237");  // capture ends
    EXPECT_EQ(s.ScaleFactor(), 1000.0L / 237);
    EXPECT_TRUE(s.ReturnToSavedLeg());
    EXPECT_EQ(s.CurrentLeg(), 3);
    EXPECT_EQ(f.host.focused_cells.back(), 3);
    EXPECT_EQ(s.PixelBoxColour(), N);
    EXPECT_EQ(f.LengthColours(), (Colours{N, N, N, Y, N, N, N}));

    s.EditShukuShaku_PClick();
    s.SetTransport(3, kRestStop);
    EXPECT_FALSE(s.ReturnToSavedLeg());
    EXPECT_EQ(s.CurrentLeg(), kPixelBoxSelected);
}

// The selection passes to the pixel box only in a normal window and only when the text is not
// exactly "0". SavedLeg then holds the armed row; otherwise it keeps its initial 0. Either way
// leaving the box clears JustEntered.
TEST(SelectionTest, LeavingTheDistanceBoxLeadsToThePixelBox) {
    const struct {
        bool normal_window;
        const char* distance;
        bool moves;
    } cases[] = {
        {true, "2", true},
        {true, "00", true},  // only the exact text "0" stays
        {true, "0", false},
        {false, "2", false},
    };
    for (const auto& c : cases) {
        SheetFixture f;
        RouteSheet& s = f.sheet;
        f.host.normal = c.normal_window;
        s.SelectLeg(3);
        s.EditShukushaku_MEnter();
        s.SetShukushakuMText(c.distance);
        s.EditShukushaku_MExit();
        EXPECT_EQ(f.host.pixel_box_focus, c.moves ? 1 : 0) << c.distance;
        EXPECT_EQ(s.CurrentLeg(), c.moves ? kPixelBoxSelected : 3);
        EXPECT_EQ(s.PixelBoxColour(), c.moves ? Y : N);
        EXPECT_EQ(s.SavedLeg(), c.moves ? 3 : 0);
        EXPECT_FALSE(s.JustEntered());
    }
}

// Entering a box sets a one-shot flag, so the first press selects the whole text (true) and later
// presses do not. A press that already made its own selection uses the flag up without asking, and
// leaving the box clears it. Entering the distance box also drops the target.
TEST(SelectionTest, FirstPressAfterEntrySelectsTheWholeText) {
    RouteSheet s;
    s.SelectLeg(2);
    s.EditShukushaku_MEnter();
    EXPECT_EQ(s.TargetLeg(), -1);
    EXPECT_TRUE(s.EditShukushaku_MMouseDown(false));
    EXPECT_FALSE(s.EditShukushaku_MMouseDown(false));

    s.EditPointEnter(4);
    EXPECT_FALSE(s.EditPointMouseDown(4, true));  // the press made its own selection
    EXPECT_FALSE(s.EditPointMouseDown(4, false));

    s.EditPointEnter(4);
    s.EditPointExit(4);
    EXPECT_FALSE(s.EditPointMouseDown(4, false));
}

// Straight mode arms row 0 only when the factor is nonzero. Unlike SelectLeg it ignores row 0's
// transport, and it gives up an armed pixel box, returning the box to Normal.
TEST(ModeTest, StraightDistanceSelectsRowZeroOnlyWithAScale) {
    SheetFixture f;
    RouteSheet& s = f.sheet;
    s.SetShukuShakuPText("0");
    s.RadioGroupSokuteiModeClick(kStraightDistance);
    EXPECT_EQ(s.MeasureMode(), kStraightDistance);
    EXPECT_EQ(s.CurrentLeg(), kNothingSelected);
    EXPECT_TRUE(f.host.focused_cells.empty());

    s.SetShukuShakuPText("100");
    s.SetTransport(0, kRestStop);  // even a rest row
    s.EditShukuShaku_PClick();
    s.RadioGroupSokuteiModeClick(kStraightDistance);
    EXPECT_EQ(s.CurrentLeg(), 0);
    EXPECT_EQ(f.host.focused_cells, std::vector<int>{0});
    EXPECT_EQ(s.PixelBoxColour(), N);
    EXPECT_EQ(f.LengthColours(), (Colours{Y, N, N, N, N, N, N}));
}

// Straight mode takes over row 0 and sets the previous selection aside. Road mode then restores an
// armed row, an olive remembered row or the pixel box exactly, unless the user chose another row
// meanwhile.
TEST(ModeTest, RoadDistanceGivesBackTheSelectionStraightDistanceSetAside) {
    enum Prior { kNone, kRow3, kDisarmedRow3, kPixelBox };
    const struct {
        Prior prior;
        bool choose_row_5_meanwhile;
        int current;
        Colours colours;
        CellColour pixel_box;
    } cases[] = {
        {kNone, false, kNothingSelected, Colours(7, N), N},
        {kRow3, false, 3, {N, N, N, Y, N, N, N}, N},
        {kDisarmedRow3, false, kNothingSelected, {N, N, N, O, N, N, N}, N},
        {kPixelBox, false, kPixelBoxSelected, Colours(7, N), Y},
        // What the user chose while measuring straight distances stays chosen.
        {kNone, true, 5, {N, N, N, N, N, Y, N}, N},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "prior " << c.prior << " meanwhile " << c.choose_row_5_meanwhile);
        SheetFixture f;
        RouteSheet& s = f.sheet;
        if (c.prior == kRow3 || c.prior == kDisarmedRow3) s.SelectLeg(3);
        if (c.prior == kDisarmedRow3) s.DisarmLeg();
        if (c.prior == kPixelBox) s.EditShukuShaku_PClick();
        s.RadioGroupSokuteiModeClick(kStraightDistance);
        EXPECT_EQ(s.CurrentLeg(), 0);
        if (c.choose_row_5_meanwhile) s.SelectLeg(5);

        s.RadioGroupSokuteiModeClick(kRoadDistance);
        EXPECT_EQ(s.CurrentLeg(), c.current);
        EXPECT_EQ(f.LengthColours(), c.colours);
        EXPECT_EQ(s.PixelBoxColour(), c.pixel_box);
        // The next road goes where the user chose: a measurement stored now lands there.
        if (IsRow(s.CurrentLeg())) {
            // 1500 m lands in the armed row, so row 0 keeps "0" whenever the restored row is not
            // row 0.
            s.StoreLegLength(s.CurrentLeg(), 1500);
            EXPECT_EQ(s.Leg(0).length_text, c.current == 0 ? "1.50" : "0");
        }
    }
}

// The host is asked to clear a straight result only when it reports one visible.
TEST(ModeTest, RoadDistanceRemovesAStraightResultOnScreen) {
    for (bool visible : {false, true}) {
        SheetFixture f;
        f.host.straight_visible = visible;
        f.sheet.RadioGroupSokuteiModeClick(kStraightDistance);
        f.sheet.RadioGroupSokuteiModeClick(kRoadDistance);
        EXPECT_EQ(f.sheet.MeasureMode(), kRoadDistance);
        EXPECT_EQ(f.host.straight_cleared, visible ? 1 : 0);
    }
}

// Each entry of kOptionItems pairs a menu item with a pointer to a bool member of SheetOptions.
// Comparing the whole struct after each click shows that a click flips that member alone and that
// a second click restores it.
TEST(OptionTest, EachMenuItemTogglesItsOwnOption) {
    for (const OptionItem& item : kOptionItems) {
        SCOPED_TRACE(std::string(item.menu_item));
        RouteSheet s;
        SheetOptions expected = s.Options();
        s.MenuOptionClick(item.field);
        expected.*item.field = !(expected.*item.field);
        EXPECT_EQ(s.Options(), expected);
        s.MenuOptionClick(item.field);
        expected.*item.field = !(expected.*item.field);
        EXPECT_EQ(s.Options(), expected);
    }
}

}  // namespace
}  // namespace torvenik
