// The traced road's red line on the real X server: every pixel drawn shows, and however
// long the line, no window of it has a shape wider or taller than one tile, so that a
// change costs the X server only the tiles it touches.
#include "platform/x11/red_line_window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>

#include "platform/x11/x11_display.h"
#include "platform_test_support.h"

// clang-format off
// X11 headers last: their macros (None, Bool, Status) break Qt headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
// clang-format on

namespace torvenik {
namespace {

constexpr int kTile = 256;  // device pixels each way

std::int64_t Key(std::int64_t x, std::int64_t y) {
    return y * 100000 + x;
}

// The pixels the mapped windows named "Torvenik road line" show, in screen pixels; fails
// the test for a window whose shape is larger than a tile.
std::set<std::int64_t> ShownLinePixels(Display* d) {
    std::set<std::int64_t> pixels;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count);
    for (unsigned i = 0; i < count; ++i) {
        char* name = nullptr;
        const bool ours = XFetchName(d, children[i], &name) && name &&
                          std::strcmp(name, "Torvenik road line") == 0;
        if (name) XFree(name);
        XWindowAttributes a{};
        if (!ours || !XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable)
            continue;
        int rect_count = 0, ordering = 0;
        XRectangle* rects =
            XShapeGetRectangles(d, children[i], ShapeBounding, &rect_count, &ordering);
        int left = 1 << 30, top = 1 << 30, right = -(1 << 30), bottom = -(1 << 30);
        for (int r = 0; r < rect_count; ++r) {
            const XRectangle& x = rects[r];
            left = std::min(left, int{x.x});
            top = std::min(top, int{x.y});
            right = std::max(right, x.x + int{x.width});
            bottom = std::max(bottom, x.y + int{x.height});
            for (int py = x.y; py < x.y + x.height; ++py)
                for (int px = x.x; px < x.x + x.width; ++px) pixels.insert(Key(a.x + px, a.y + py));
        }
        if (rects) XFree(rects);
        if (rect_count > 0) {
            EXPECT_LE(right - left, kTile) << "window " << children[i];
            EXPECT_LE(bottom - top, kTile) << "window " << children[i];
        }
    }
    if (children) XFree(children);
    return pixels;
}

TEST(RedLineWindow, ALongLineIsDrawnWholeByWindowsOfOneTileEach) {
    if (!test::OnX11()) GTEST_SKIP() << "no X display";
    Display* d = x11::DisplayConnection();
    const int width = DisplayWidth(d, DefaultScreen(d));
    const int height = DisplayHeight(d, DefaultScreen(d));
    // A road of slanted strokes down and up across the screen, added step by step as the
    // ticks add it, and a few pixels off the screen that are not drawn.
    RedLineWindow line;
    std::set<std::int64_t> drawn;
    for (int x = 3, stroke = 0; x + 40 < width; x += 40, ++stroke) {
        for (int step = 0; step < height; step += 16) {
            std::vector<WindowRect> runs;
            for (int y = step; y < step + 16 && y < height; ++y) {
                const int px = x + (stroke % 2 ? height - 1 - y : y) * 37 / height;
                runs.push_back({px, y, 2, 1});
                drawn.insert(Key(px, y));
                drawn.insert(Key(px + 1, y));
            }
            line.Add(runs, 0);
        }
    }
    line.Add({{-5, -5, 3, 3}, {width, 10, 4, 1}}, 0);
    XSync(d, False);
    EXPECT_TRUE(line.Shown());
    EXPECT_EQ(ShownLinePixels(d), drawn);

    // A straight line set anew replaces it all; hidden, nothing shows.
    line.Set({{10, 20, 600, 1}}, 0);
    XSync(d, False);
    std::set<std::int64_t> straight;
    for (int x = 10; x < 610 && x < width; ++x) straight.insert(Key(x, 20));
    EXPECT_EQ(ShownLinePixels(d), straight);
    EXPECT_TRUE(line.Hide());
    XSync(d, False);
    EXPECT_TRUE(ShownLinePixels(d).empty());
    EXPECT_FALSE(line.Shown());
}

}  // namespace
}  // namespace torvenik
