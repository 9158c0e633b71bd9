#pragma once
#include <cmath>
#include <cstdint>

#include "base/extended.h"

namespace torvenik {

// A point in device pixels of the whole X screen.
struct Point {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// A window rectangle given by its position and size (as the window system reports it).
struct WindowRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    friend bool operator==(const WindowRect&, const WindowRect&) = default;
    // Edges count as inside: left <= x <= left + width, top <= y <= top + height.
    bool ContainsInclusive(Point p) const {
        return left <= p.x && p.x <= left + width && top <= p.y && p.y <= top + height;
    }
};

// Euclidean distance; the squared sum is formed in 32-bit arithmetic, the root in extended
// precision. The 32-bit sum is kept on purpose: it is how Torvenik has always measured, so
// lengths agree with its earlier versions to the last digit. It can only wrap for one step
// beyond about 46,000 pixels, more than any screen spans between two 50 ms samples; the
// engine drops such a step (StepPixels).
inline Extended PixelDistance(Point a, Point b) {
    const uint32_t dx = static_cast<uint32_t>(a.x) - static_cast<uint32_t>(b.x);
    const uint32_t dy = static_cast<uint32_t>(a.y) - static_cast<uint32_t>(b.y);
    const int32_t sum = static_cast<int32_t>(dx * dx + dy * dy);
    return std::sqrt(static_cast<Extended>(sum));
}

}  // namespace torvenik
