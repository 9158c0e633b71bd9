#pragma once
// Monitors and the two kinds of pixels, as plain arithmetic (no Qt, no X11).
//
// The program reads the pointer from the X server and places the overlay in device
// pixels of the whole X screen. Qt's widgets speak logical pixels: with a scale factor f
// (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS, possibly 1.25 or 1.5) a screen keeps its
// top-left corner o in device pixels, and a point p of that screen is o + (p - o) / f in
// logical pixels. Sizes are simply divided by f.
#include <cstdint>
#include <vector>

#include "base/geometry.h"

namespace torvenik {

// The monitor that holds p (edges of the right and bottom excluded, so a point on the
// seam belongs to the right-hand or lower monitor); when none does (a gap between
// monitors of different heights), the nearest one; `whole` when there is no monitor.
WindowRect MonitorAt(const std::vector<WindowRect>& monitors, Point p, const WindowRect& whole);

// One screen as Qt knows it: its top-left corner (the same in both kinds of pixels) and
// its scale factor.
struct ScreenScale {
    Point origin;
    double ratio = 1.0;
};

// Logical coordinate of a device coordinate on a screen whose corner is at `origin` on
// that axis, and back; rounded to the nearest whole pixel.
int32_t LogicalFromDevice(int32_t device, int32_t origin, double ratio);
int32_t DeviceFromLogical(int32_t logical, int32_t origin, double ratio);
// The same for a logical coordinate with a fraction, as Qt reports pointer positions at a
// scale factor: the device pixel it came from.
int32_t DeviceFromLogical(double logical, int32_t origin, double ratio);
// A size (no origin).
int32_t LogicalLength(int32_t device, double ratio);
int32_t DeviceLength(int32_t logical, double ratio);

// A whole rectangle from logical to device pixels on the screen.
WindowRect DeviceRectFromLogical(const WindowRect& logical, const ScreenScale& screen);

}  // namespace torvenik
