// Monitors and the conversion between Qt's logical pixels and the X screen's device pixels.
#include "platform/x11/device_pixels.h"

#include <gtest/gtest.h>

namespace torvenik {
namespace {

std::string T(const WindowRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width) +
           "x" + std::to_string(r.height);
}

// Two monitors side by side, the right one shorter: 1920 x 1080 and 1280 x 800.
const WindowRect kLeft{0, 0, 1920, 1080};
const WindowRect kRight{1920, 0, 1280, 800};
const WindowRect kWhole{0, 0, 3200, 1080};

TEST(MonitorAtTest, ThePointersMonitorOrTheNearestOne) {
    const std::vector<WindowRect> monitors{kLeft, kRight};
    struct Case {
        Point p;
        WindowRect expected;
    } cases[] = {
        {{1919, 500}, kLeft},   // last column of the left monitor
        {{1920, 500}, kRight},  // the seam belongs to the right one
        {{3199, 799}, kRight},  // bottom-right pixel of the shorter monitor
        {{2500, 900}, kRight},  // below the shorter monitor, where nothing is shown
        {{1919, 1079}, kLeft},  // bottom-right pixel of the left monitor
        {{-50, -50}, kLeft},    // off the screen altogether
        {{5000, 200}, kRight},
    };
    for (const Case& c : cases)
        EXPECT_EQ(T(MonitorAt(monitors, c.p, kWhole)), T(c.expected)) << c.p.x << "," << c.p.y;
    EXPECT_EQ(T(MonitorAt({}, {10, 10}, kWhole)), T(kWhole));
}

TEST(DevicePixelsTest, LogicalAndDeviceCoordinatesRoundTripOnScaledScreens) {
    struct Case {
        int32_t device, origin;
        double ratio;
        int32_t logical;
    } cases[] = {
        {1000, 0, 1.0, 1000},    {1000, 0, 2.0, 500}, {1030, 0, 2.0, 515},
        {1000, 0, 1.25, 800},    {1000, 0, 1.5, 667},  // 666.67 rounds up
        {2000, 1920, 2.0, 1960},                       // second monitor keeps its corner
        {1900, 1920, 2.0, 1910},                       // left of that corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.device) + " @" + std::to_string(c.ratio));
        EXPECT_EQ(LogicalFromDevice(c.device, c.origin, c.ratio), c.logical);
        // Back to device pixels: exact where the scale allows, within one pixel otherwise.
        const int32_t back = DeviceFromLogical(c.logical, c.origin, c.ratio);
        if (c.ratio == 1.0 || c.ratio == 2.0) {
            EXPECT_EQ(back, c.device);
        }
        EXPECT_NEAR(back, c.device, 1);
    }
    EXPECT_EQ(DeviceLength(13, 2.0), 26);
    EXPECT_EQ(DeviceLength(13, 1.5), 20);  // 19.5 rounds away from zero
    EXPECT_EQ(LogicalLength(26, 2.0), 13);
    EXPECT_EQ(T(DeviceRectFromLogical({100, 50, 259, 257}, {{0, 0}, 2.0})), "200,100 518x514");
    EXPECT_EQ(T(DeviceRectFromLogical({1960, 10, 100, 100}, {{1920, 0}, 1.5})), "1980,15 150x150");
}

// Qt reports a pointer event's position in logical pixels with a fraction; every device
// pixel comes back exactly, odd ones at scale 2 and those between logical pixels at 1.5.
TEST(DevicePixelsTest, PointerPositionsWithFractionsGiveTheirDevicePixel) {
    for (const double ratio : {1.0, 1.5, 2.0}) {
        for (const int32_t origin : {0, 1920}) {
            for (int32_t device = origin - 3; device < origin + 400; ++device) {
                const double logical = origin + (device - origin) / ratio;
                ASSERT_EQ(DeviceFromLogical(logical, origin, ratio), device)
                    << "ratio " << ratio << " origin " << origin;
            }
        }
    }
}

}  // namespace
}  // namespace torvenik
