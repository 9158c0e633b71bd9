// The size of the direction pointers from what the desktop says about its own pointer, and
// the picture of a cursor file chosen for it.
#include "platform/x11/pointer_size.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace torvenik {
namespace {

TEST(PointerSizeTest, TheResourceThenTheEnvironmentThenTheScaleNameTheSide) {
    using Text = std::optional<std::string_view>;
    const Text none;
    const struct Case {
        Text resource;
        Text environment;
        double scale;
        int side;
    } cases[] = {
        // Nothing named: 32 times the toolkit scale.
        {none, none, 1.0, 32},
        {none, none, 1.25, 40},
        {none, none, 1.5, 48},
        {none, none, 2.0, 64},
        {none, none, 3.0, 96},
        // A scale below 1, or none at all, is taken as 1.
        {none, none, 0.5, 32},
        {none, none, 0.0, 32},
        {none, none, std::numeric_limits<double>::quiet_NaN(), 32},
        {none, none, std::numeric_limits<double>::infinity(), 32},
        // The resource wins over the environment and the scale, whatever they say.
        {"64", none, 1.0, 64},
        {"48", "24", 2.0, 48},
        {"24", "96", 2.0, 24},
        // The environment when the resource names nothing usable.
        {none, "48", 1.0, 48},
        {"", "48", 1.0, 48},
        {"0", "48", 2.0, 48},
        {"-32", "48", 2.0, 48},
        {"large", "48", 2.0, 48},
        // Read as the cursor library reads a number: leading blanks, a sign, digits.
        {" 48", none, 1.0, 48},
        {"\t+64", none, 1.0, 64},
        {"48px", none, 1.0, 48},
        {"4 8", none, 1.0, 4},
        // Neither usable: the scale.
        {"x", "", 2.0, 64},
        {"-1", "0", 1.5, 48},
        // Beyond any pointer: held to 256, without overflow.
        {"300", none, 1.0, 256},
        {"99999999999999999999", none, 1.0, 256},
        {none, none, 10.0, 256},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WantedPointerSide({c.resource, c.environment, c.scale}), c.side)
            << "resource '" << c.resource.value_or("(none)") << "' environment '"
            << c.environment.value_or("(none)") << "' scale " << c.scale;
    }
}

TEST(PointerSizeTest, ThePictureNearestTheWantedSideTiesToTheSmaller) {
    const std::vector<int> drawn{32, 48, 64, 96};
    const struct Case {
        std::vector<int> sides;
        int wanted;
        int chosen;
    } cases[] = {
        {drawn, 32, 32},
        {drawn, 48, 48},
        {drawn, 64, 64},
        {drawn, 96, 96},
        {drawn, 24, 32},   // the desktops' usual 24: our smallest
        {drawn, 16, 32},   // below every picture: the smallest, shown as drawn
        {drawn, 40, 32},   // halfway between 32 and 48
        {drawn, 41, 48},   //
        {drawn, 56, 48},   // halfway between 48 and 64
        {drawn, 72, 64},   //
        {drawn, 80, 64},   // halfway between 64 and 96
        {drawn, 81, 96},   //
        {drawn, 256, 96},  // above every picture: the largest, not stretched
        // The order in the file does not matter.
        {{96, 32, 64, 48}, 56, 48},
        {{96, 32, 64, 48}, 90, 96},
        // A file of one picture (as the program's older files): that one at any size.
        {{32}, 64, 32},
        {{}, 32, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NearestPictureSide(c.sides, c.wanted), c.chosen) << "wanted " << c.wanted;
    }
}

}  // namespace
}  // namespace torvenik
