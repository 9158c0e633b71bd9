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
        {"500", 0, "250", 2}, {"3", 1, "7", 3000.0L / 7},  // kept unrounded
        {"007", 0, "7", 1},   {"2147483", 1, "1", 2147483000.0L},
        {"5", 1, "0", 0},     {"0", 1, "100", 0},
        {"-3", 0, "10", 0},
    };
    for (const auto& c : cases) {
        for (ScaleReadOrder order : {kPixelsFirst, kDistanceFirst}) {
            const std::optional<Extended> f =
                ComputeScaleFactor(c.distance, c.unit, c.pixels, order);
            ASSERT_TRUE(f.has_value()) << c.distance << " / " << c.pixels;
            EXPECT_EQ(*f, c.factor) << c.distance << " / " << c.pixels;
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
        // More than 2,147,483,647 m does not fit the integer product.
        {"2147484", "1", kDistanceFirst, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ComputeScaleFactor(c.distance, 1, c.pixels, c.order), c.factor)
            << '"' << c.distance << "\" / \"" << c.pixels << '"';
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
