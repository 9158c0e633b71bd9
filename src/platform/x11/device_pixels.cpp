/*
 * Finds the monitor for a point and converts coordinates and sizes between device and logical
 * pixels. MonitorAt returns the first monitor holding the point, else the nearest one by squared
 * distance, else `whole`. The conversions scale about the screen origin and round with
 * std::lround, halves away from zero.
 */
#include "platform/x11/device_pixels.h"

#include <cmath>
#include <limits>

namespace torvenik {
namespace {

bool Holds(const WindowRect& r, Point p) {
    return r.left <= p.x && p.x < r.left + r.width && r.top <= p.y && p.y < r.top + r.height;
}

// Squared distance from p to the nearest pixel of r.
int64_t DistanceSquared(const WindowRect& r, Point p) {
    const auto gap = [](int64_t v, int64_t lo, int64_t hi) -> int64_t {
        return v < lo ? lo - v : v > hi ? v - hi : 0;
    };
    // Wide arithmetic keeps left + width - 1 and the squares from overflowing int32; p.x 5 against
    // left 10 gives dx 5.
    const int64_t dx = gap(p.x, r.left, int64_t{r.left} + r.width - 1);
    const int64_t dy = gap(p.y, r.top, int64_t{r.top} + r.height - 1);
    return dx * dx + dy * dy;
}

int32_t Round(double v) {
    return static_cast<int32_t>(std::lround(v));
}

}  // namespace

WindowRect MonitorAt(const std::vector<WindowRect>& monitors, Point p, const WindowRect& whole) {
    const WindowRect* nearest = nullptr;
    int64_t best = std::numeric_limits<int64_t>::max();
    for (const WindowRect& m : monitors) {
        if (Holds(m, p)) return m;
        const int64_t d = DistanceSquared(m, p);
        // Strict comparison keeps the earlier monitor when two are equally near.
        if (d < best) {
            best = d;
            nearest = &m;
        }
    }
    return nearest ? *nearest : whole;
}

int32_t LogicalFromDevice(int32_t device, int32_t origin, double ratio) {
    // Example: device 1700, origin 1000, ratio 1.5 gives 1000 + lround(466.67) = 1467.
    return origin + Round((device - origin) / ratio);
}

int32_t DeviceFromLogical(int32_t logical, int32_t origin, double ratio) {
    return origin + Round((logical - origin) * ratio);
}

int32_t DeviceFromLogical(double logical, int32_t origin, double ratio) {
    return origin + Round((logical - origin) * ratio);
}

int32_t LogicalLength(int32_t device, double ratio) {
    return Round(device / ratio);
}

int32_t DeviceLength(int32_t logical, double ratio) {
    return Round(logical * ratio);
}

WindowRect DeviceRectFromLogical(const WindowRect& logical, const ScreenScale& s) {
    return {DeviceFromLogical(logical.left, s.origin.x, s.ratio),
            DeviceFromLogical(logical.top, s.origin.y, s.ratio),
            DeviceLength(logical.width, s.ratio), DeviceLength(logical.height, s.ratio)};
}

}  // namespace torvenik
