/*
 * RoadTrace holds the points of the drawn line with a generation counter and a replacement flag.
 * Begin and Add build the line one sample at a time, while Replace swaps in the whole line at
 * once. LinePixelRuns rasterises one segment into horizontal runs of pixels, and
 * DashedLinePixelRuns calls it once for each dash.
 */
#include "engine/road_trace.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace torvenik {

void RoadTrace::Begin(Point p) {
    points_.clear();
    points_.push_back(p);
    ++generation_;
    straightFrom_ = kNoStraight;
    replaced_ = false;
}

void RoadTrace::Replace(std::vector<Point> points, size_t straightFrom) {
    points_ = std::move(points);
    straightFrom_ = straightFrom;
    replaced_ = true;
    // Replace also changes the generation, so views that draw only new samples start over.
    ++generation_;
}

void RoadTrace::Add(Point p) {
    // An empty trace means Begin has not run yet.
    if (points_.empty() || points_.back() == p) return;
    points_.push_back(p);
}

void RoadTrace::Clear() {
    // A long road's samples are given back: the next road starts small again.
    std::vector<Point>().swap(points_);
    ++generation_;
    straightFrom_ = kNoStraight;
    replaced_ = false;
}

std::vector<WindowRect> LinePixelRuns(Point a, Point b, int32_t width) {
    // 64-bit differences cannot overflow even for extreme 32-bit coordinates.
    const int64_t dx = std::llabs(int64_t{b.x} - a.x);
    const int64_t dy = std::llabs(int64_t{b.y} - a.y);
    std::vector<WindowRect> runs;
    if (dx > kLongestDrawnStep || dy > kLongestDrawnStep) return runs;
    // Bresenham's walk; pixels on one row next to each other join into one run.
    const int32_t sx = a.x < b.x ? 1 : -1;
    const int32_t sy = a.y < b.y ? 1 : -1;
    int64_t err = dx - dy;
    int32_t x = a.x, y = a.y;
    WindowRect run{x, y, 1, 1};
    for (;;) {
        if (x == b.x && y == b.y) break;
        const int64_t e2 = 2 * err;
        // In one step x and y may both move, which makes a diagonal step.
        if (e2 > -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
        }
        // From (0, 0) to (4, 1) this gives the runs {0, 0, 3, 1} and {3, 1, 2, 1}; when sx is -1 a
        // run grows to the left.
        if (y == run.top && (x == run.left - 1 || x == run.left + run.width)) {
            if (x < run.left) run.left = x;
            ++run.width;
        } else {
            runs.push_back(run);
            run = {x, y, 1, 1};
        }
    }
    runs.push_back(run);
    if (width > 1) {
        // With width 3 the square reaches 1 pixel back, so {3, 1, 2, 1} becomes {2, 0, 4, 3}; with
        // an even width the extra pixel falls right and below.
        const int32_t before = (width - 1) / 2;
        for (WindowRect& r : runs)
            r = {r.left - before, r.top - before, r.width + width - 1, width};
    }
    return runs;
}

std::vector<WindowRect> DashedLinePixelRuns(Point a, Point b, int32_t width) {
    std::vector<WindowRect> runs;
    const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
    const double length = std::hypot(dx, dy);
    if (std::fabs(dx) > kLongestDrawnStep || std::fabs(dy) > kLongestDrawnStep) return runs;
    // For integer points a length under 1 means a equals b; this also avoids dividing by zero.
    if (length < 1) return LinePixelRuns(a, b, width);
    const auto at = [&](double s) {
        return Point{static_cast<int32_t>(std::lround(a.x + dx * s / length)),
                     static_cast<int32_t>(std::lround(a.y + dy * s / length))};
    };
    // Each dash covers kDashPixels points, both ends included, hence the - 1: a length of 20 gives
    // dashes over 0..5 and 10..15.
    for (double s = 0; s < length; s += kDashPixels + kGapPixels) {
        const std::vector<WindowRect> dash =
            LinePixelRuns(at(s), at(std::min(length, s + kDashPixels - 1)), width);
        runs.insert(runs.end(), dash.begin(), dash.end());
    }
    return runs;
}

}  // namespace torvenik
