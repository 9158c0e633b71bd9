/*
 * Checks how the scale calibration turns a distance box, a unit choice and a pixel box into a
 * factor in metres per pixel, what the distance box lets through while typing, and how the scale
 * label text and its height are built. Most cases run under both read orders, which must agree
 * whenever both boxes read. A reading holds an optional factor and a too_long flag, set when the
 * distance passes the longest allowed scale.
 */
#include "sheet/scale_calibration.h"

#include <gtest/gtest.h>

namespace torvenik {
namespace {

constexpr auto kPixelsFirst = ScaleReadOrder::PixelsFirst;
constexpr auto kDistanceFirst = ScaleReadOrder::DistanceFirst;

TEST(ComputeScaleFactorTest, MetresPerPixel) {
    const struct {
        const char* distance;
        int unit;
        const char* pixels;
        // Unit 1 scales the distance by 1000 (Km) and unit 0 leaves it in metres: "1" Km over
        // "100" pixels gives 1000 / 100 = 10.
        Extended factor;
    } cases[] = {
        {"1", 1, "100", 10},  {"1", 0, "100", 0.01L},
        {"500", 0, "250", 2}, {"3", 1, "7", 3000.0L / 7},        // kept unrounded
        {"007", 0, "7", 1},   {"100000", 1, "1", 100000000.0L},  // the longest scale bar
        {"5", 1, "0", 0},     {"0", 1, "100", 0},
        {"-3", 0, "10", 0},
    };
    for (const auto& c : cases) {
        // Both orders must give the same reading when both boxes read, including a zero box giving
        // factor 0 instead of no factor.
        for (ScaleReadOrder order : {kPixelsFirst, kDistanceFirst}) {
            const ScaleReading r = ComputeScaleFactor(c.distance, c.unit, c.pixels, order);
            ASSERT_TRUE(r.factor.has_value()) << c.distance << " / " << c.pixels;
            EXPECT_EQ(*r.factor, c.factor) << c.distance << " / " << c.pixels;
            EXPECT_FALSE(r.too_long) << c.distance << " / " << c.pixels;
        }
    }
}

// "1.5" Km is 1500 m: the decimal point is taken, never dropped (which made it 15 Km).
TEST(ComputeScaleFactorTest, TheDistanceTakesUpToThreeDecimals) {
    const struct {
        const char* distance;
        int unit;
        const char* pixels;
        std::optional<Extended> factor;  // nullopt: the distance does not read
    } cases[] = {
        {"1.5", 1, "100", 15},
        {"0.5", 1, "100", 5},
        {".5", 1, "100", 5},
        {"2.", 1, "100", 20},
        {"1.234", 1, "1", 1234},
        {"1.5", 0, "100", 0.015L},
        {"0.001", 0, "1", 0.001L},
        {"0.0", 1, "100", 0},
        {"1.2345", 1, "100", std::nullopt},
        {".", 1, "100", std::nullopt},
        {"1.2.3", 1, "100", std::nullopt},
        {"-1.5", 1, "100", std::nullopt},
        {"1,5", 1, "100", std::nullopt},
    };
    for (const auto& c : cases) {
        for (ScaleReadOrder order : {kPixelsFirst, kDistanceFirst}) {
            // Up to three decimals are taken: "1.234" Km over "1" pixel is 1234 m per pixel. A
            // fourth decimal, a lone point, a second point, a sign or a comma gives no factor.
            EXPECT_EQ(ComputeScaleFactor(c.distance, c.unit, c.pixels, order).factor, c.factor)
                << c.distance << (c.unit ? " Km / " : " m / ") << c.pixels;
        }
    }
    // A whole distance reads as it did without the decimals: the same quotient.
    EXPECT_EQ(ComputeScaleFactor("3.000", 1, "7", kDistanceFirst).factor,
              ComputeScaleFactor("3", 1, "7", kDistanceFirst).factor);
    // 100000 Km is the longest distance that reads, so a thousandth of a Km more sets too_long
    // with factor 0.
    EXPECT_EQ(ComputeScaleFactor("100000.001", 1, "1", kDistanceFirst),
              (ScaleReading{Extended{0}, true}));
}

// What the distance box lets stand while typed: "1.5" on its way is "1", "1.", "1.5".
TEST(ComputeScaleFactorTest, TheDistanceBoxTakesDigitsAndOnePoint) {
    // Accepts the empty box, ASCII digits, at most one point and at most three digits after it. A
    // sign, exponent, comma, space or full-width digit is refused.
    for (const char* text : {"", "1", "1.", "1.5", ".", ".25", "12.345", "007"})
        EXPECT_TRUE(ScaleDistanceTypable(text)) << '"' << text << '"';
    for (const char* text : {"1.2345", "1..", "1.2.", "-1", "+1", "1e3", "1,5", " 1", "１"})
        EXPECT_FALSE(ScaleDistanceTypable(text)) << '"' << text << '"';
}

// The box read first ends the recompute at 0, so a bad second box only fails when the first box is
// not zero.
TEST(ComputeScaleFactorTest, ReadOrderDecidesWhetherABadBoxIsRead) {
    const struct {
        const char* distance;
        const char* pixels;
        ScaleReadOrder order;
        std::optional<Extended> factor;
    } cases[] = {
        // The first box at 0 ends the recompute before the other box is read.
        {"abc", "0", kPixelsFirst, Extended{0}},
        {"abc", "0", kDistanceFirst, std::nullopt},
        {"0", "", kDistanceFirst, Extended{0}},
        {"0", "", kPixelsFirst, std::nullopt},
        // A failing read after a good first box fails too.
        {"1", "", kDistanceFirst, std::nullopt},
        {"", "100", kPixelsFirst, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ComputeScaleFactor(c.distance, 1, c.pixels, c.order).factor, c.factor)
            << '"' << c.distance << "\" / \"" << c.pixels << '"';
    }
}

// Each distance passes 100,000,000 m and so is too long, even when the metre count still fits a
// signed 32-bit integer.
TEST(ComputeScaleFactorTest, ADistanceLongerThanARowHoldsGivesNoScale) {
    const struct {
        const char* distance;
        int unit;
    } cases[] = {
        {"100001", 1},
        {"100000001", 0},
        {"2147483", 1},  // fits the integer product, not a row
        {"2147484", 1},  // more than 2,147,483,647 m
    };
    for (const auto& c : cases) {
        for (ScaleReadOrder order : {kPixelsFirst, kDistanceFirst}) {
            EXPECT_EQ(ComputeScaleFactor(c.distance, c.unit, "200", order),
                      (ScaleReading{Extended{0}, true}))
                << c.distance;
        }
    }
}

TEST(ScaleLabelTest, TextAsTypedWithHintOnlyInClickMode) {
    // Keeps the typed text as it stands, leading zeros included, with "pixel" after the pixel
    // count.
    EXPECT_EQ(ScaleText("007", "Km", "100"), "007Km/100pixel");
    const struct {
        bool click_mode;
        bool paused;
        ScaleLabel label;
    } cases[] = {
        {false, false, {"1Km/100pixel", ScaleLabelHeight::OneLine}},
        {false, true, {"1Km/100pixel", ScaleLabelHeight::Unchanged}},
        {true, false, {"1Km/100pixel\r\rHINT", ScaleLabelHeight::WithHint}},
        {true, true, {"1Km/100pixel\r\rHINT", ScaleLabelHeight::WithHint}},
    };
    for (const auto& c : cases) {
        // Only click mode adds two carriage returns and the hint, and then the height is always
        // WithHint. Outside click mode a paused label keeps its height.
        EXPECT_EQ(BuildScaleLabel("1Km/100pixel", c.click_mode, c.paused, "HINT"), c.label)
            << c.click_mode << c.paused;
    }
    // Pins the height returned for 13.
    EXPECT_EQ(ScaleLabelHintHeight(13), 126);
}

}  // namespace
}  // namespace torvenik
