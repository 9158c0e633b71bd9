#include "engine/road_trace.h"

#include <cstdlib>

namespace torvenik {

void RoadTrace::Begin(Point p) {
    points_.clear();
    points_.push_back(p);
    ++generation_;
}

void RoadTrace::Add(Point p) {
    if (points_.empty() || points_.back() == p) return;
    points_.push_back(p);
}

void RoadTrace::Clear() {
    // A long road's samples are given back: the next road starts small again.
    std::vector<Point>().swap(points_);
    ++generation_;
}

std::vector<WindowRect> LinePixelRuns(Point a, Point b, int32_t width) {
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
        if (e2 > -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
        }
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
        const int32_t before = (width - 1) / 2;
        for (WindowRect& r : runs)
            r = {r.left - before, r.top - before, r.width + width - 1, width};
    }
    return runs;
}

}  // namespace torvenik
