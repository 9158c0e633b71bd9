/*
 * Pins how metre lengths become a number with two decimals plus a unit label, first for sheet rows
 * and then for the overlay texts. Yards bypass any switch to a larger unit. Otherwise Km is used
 * from 1000 m up, or whenever the scale unit is Km. The straight result picks its unit from the
 * length alone, while the running readout follows the scale unit as rows do.
 */
#include "sheet/distance_units.h"

#include <gtest/gtest.h>

namespace torvenik {
namespace {

constexpr int kM = kScaleUnitMetre;
constexpr int kKm = kScaleUnitKm;

// Worked values: 1000 m at 0.9144 m per yard is 1093.61 yards; 800 m reads 0.80 Km under the Km
// scale unit but stays 800.00 m under the metre unit.
TEST(RowLengthDisplayTest, YardsThenKmFrom1000ThenScaleUnit) {
    const struct {
        Extended metres;
        bool yards;
        int scale_unit;
        LengthDisplay shown;
    } cases[] = {
        {1000, true, kKm, {"1093.61", "ヤード"}},
        {5000, true, kM, {"5468.07", "ヤード"}},  // yards never become a larger unit
        {1000, false, kM, {"1.00", "Km"}},
        {1000, false, kKm, {"1.00", "Km"}},
        {800, false, kM, {"800.00", "m"}},
        {800, false, kKm, {"0.80", "Km"}},
        {999.996L, false, kM, {"1000.00", "m"}},  // the 1000 test uses the unrounded metres
        {999.996L, false, kKm, {"1.00", "Km"}},
        {1234.5L, false, kM, {"1.23", "Km"}},
        {0, false, kM, {"0.00", "m"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RowLengthDisplay(c.metres, c.yards, c.scale_unit), c.shown)
            << static_cast<double>(c.metres) << " yards=" << c.yards;
    }
}

// StraightResultText takes no scale unit, so 800 m always reads in metres there, while the running
// readout shows 0.80Km for the same length once the unit is Km. RunningReadoutValue gives the same
// number without its label.
TEST(OverlayLengthTextTest, StraightIgnoresScaleUnitRunningFollowsIt) {
    EXPECT_EQ(StraightResultText(800, false), "800.00m");
    EXPECT_EQ(StraightResultText(2000, false), "2.00Km");
    EXPECT_EQ(StraightResultText(800, true), "874.89ヤード");
    EXPECT_EQ(StraightResultText(999.999L, false), "1000.00m");

    const struct {
        Extended metres;
        bool yards;
        int scale_unit;
        const char* text;
    } running[] = {
        {800, false, kM, "800.00m"},
        {800, false, kKm, "0.80Km"},
        {1500, false, kM, "1.50Km"},
        {1000, true, kKm, "1093.61ヤード"},
    };
    for (const auto& c : running) {
        EXPECT_EQ(RunningReadoutText(c.metres, c.yards, c.scale_unit), c.text);
    }
    EXPECT_EQ(RunningReadoutValue(800, false, kKm), "0.80");
}

}  // namespace
}  // namespace torvenik
