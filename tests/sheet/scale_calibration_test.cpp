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
        Extended factor;
    } cases[] = {
        {"1", 1, "100", 10},  {"1", 0, "100", 0.01L},
        {"500", 0, "250", 2}, {"3", 1, "7", 3000.0L / 7},        // kept unrounded
        {"007", 0, "7", 1},   {"100000", 1, "1", 100000000.0L},  // the longest scale bar
        {"5", 1, "0", 0},     {"0", 1, "100", 0},
        {"-3", 0, "10", 0},
    };
    for (const auto& c : cases) {
        for (ScaleReadOrder order : {kPixelsFirst, kDistanceFirst}) {
            const ScaleReading r = ComputeScaleFactor(c.distance, c.unit, c.pixels, order);
            ASSERT_TRUE(r.factor.has_value()) << c.distance << " / " << c.pixels;
            EXPECT_EQ(*r.factor, c.factor) << c.distance << " / " << c.pixels;
            EXPECT_FALSE(r.too_long) << c.distance << " / " << c.pixels;
        }
    }
}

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
        EXPECT_EQ(BuildScaleLabel("1Km/100pixel", c.click_mode, c.paused, "HINT"), c.label)
            << c.click_mode << c.paused;
    }
    EXPECT_EQ(ScaleLabelHintHeight(13), 126);
}

}  // namespace
}  // namespace torvenik
