// The traced road's red line on the real X server: every pixel drawn shows, and however
// long the line, no window of it has a shape wider or taller than one tile, so that a
// change costs the X server only the tiles it touches; a tile dense with line becomes an
// opaque picture of the map under it with the line in, never while a window lies over it.
#include "platform/x11/red_line_window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <thread>

#include "platform/x11/line_tiles.h"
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

unsigned long Pixel(Display* d, unsigned short red, unsigned short green, unsigned short blue) {
    XColor c{};
    c.red = red;
    c.green = green;
    c.blue = blue;
    c.flags = DoRed | DoGreen | DoBlue;
    XAllocColor(d, DefaultColormap(d, DefaultScreen(d)), &c);
    return c.pixel;
}

// The pixels of the screen's rectangle that show the line's red, in screen pixels (as the
// user sees them: shaped windows, opaque pictures, whatever lies over them).
std::set<std::int64_t> RedOnScreen(Display* d, int width, int height,
                                   std::set<unsigned long>* others = nullptr) {
    XSync(d, False);
    const unsigned long red = Pixel(d, 0xffff, 0, 0);
    std::set<std::int64_t> pixels;
    XImage* image = XGetImage(d, DefaultRootWindow(d), 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        ADD_FAILURE() << "the screen could not be read";
        return pixels;
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            if (p == red)
                pixels.insert(Key(x, y));
            else if (others)
                others->insert(p);
        }
    XDestroyImage(image);
    return pixels;
}

// Fails the test for a mapped window named "Torvenik road line" whose shape is larger than
// a tile.
void ExpectTilesNoLargerThanATile(Display* d) {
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
        }
        if (rects) XFree(rects);
        if (rect_count > 0) {
            EXPECT_LE(right - left, kTile) << "window " << children[i];
            EXPECT_LE(bottom - top, kTile) << "window " << children[i];
        }
    }
    if (children) XFree(children);
}

// Gives the line its chances to turn dense tiles opaque (a growing road does so as it is
// added to) until `done` holds or the time is up.
bool AddNothingUntil(RedLineWindow& line, unsigned long keepAbove,
                     const std::function<bool()>& done,
                     std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < end) {
        line.Add({}, keepAbove);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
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
    ExpectTilesNoLargerThanATile(d);
    EXPECT_EQ(RedOnScreen(d, width, height), drawn);
    // Every tile is dense and nothing lies over the line: each becomes a picture, and the
    // screen still shows the same line.
    const size_t tiles = line.ShownWindows().size();
    EXPECT_TRUE(AddNothingUntil(line, 0, [&] { return line.OpaqueTiles() == int(tiles); }))
        << line.OpaqueTiles() << " of " << tiles << " tiles opaque";
    EXPECT_EQ(RedOnScreen(d, width, height), drawn);

    // A straight line set anew replaces it all; hidden, nothing shows.
    line.Set({{10, 20, 600, 1}}, 0);
    XSync(d, False);
    std::set<std::int64_t> straight;
    for (int x = 10; x < 610 && x < width; ++x) straight.insert(Key(x, 20));
    EXPECT_EQ(line.OpaqueTiles(), 0);
    ExpectTilesNoLargerThanATile(d);
    EXPECT_EQ(RedOnScreen(d, width, height), straight);
    EXPECT_TRUE(line.Hide());
    EXPECT_TRUE(RedOnScreen(d, width, height).empty());
    EXPECT_FALSE(line.Shown());
}

Window PlainWindow(Display* d, int x, int y, int w, int h, unsigned long background) {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = background;
    const Window w_ = XCreateWindow(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(w),
                                    static_cast<unsigned>(h), 0, CopyFromParent, InputOutput,
                                    CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(d, w_);
    XSync(d, False);
    return w_;
}

TEST(RedLineWindow, ADenseTileBecomesAPictureOfTheMapOnlyWithNothingOverIt) {
    if (!test::OnX11()) GTEST_SKIP() << "no X display";
    Display* d = x11::DisplayConnection();
    constexpr int kMap = 300;  // the map reaches past the first tile
    const unsigned long green = Pixel(d, 0, 0xffff, 0), blue = Pixel(d, 0, 0, 0xffff);
    const Window map = PlainWindow(d, 0, 0, kMap, kMap, green);
    const Window readout = PlainWindow(d, 100, 100, 40, 40, blue);

    // A hatch of one-pixel runs in the first tile, denser than a shape is let grow.
    std::set<std::int64_t> drawn;
    std::vector<WindowRect> hatch;
    for (int k = 0; k < kOpaqueTileRuns + 100; ++k) {
        const int x = (k * 7) % kTile, y = (k * 3) % kTile;
        hatch.push_back({x, y, 1, 1});
        drawn.insert(Key(x, y));
    }
    RedLineWindow line;
    line.Add(hatch, readout);
    std::set<std::int64_t> underReadout;
    for (int y = 100; y < 140; ++y)
        for (int x = 100; x < 140; ++x) underReadout.insert(Key(x, y));
    std::set<std::int64_t> seen;
    for (const std::int64_t p : drawn)
        if (underReadout.count(p) == 0) seen.insert(p);
    // The readout lies over the tile: a picture now would keep it there for good.
    AddNothingUntil(
        line, readout, [] { return false; }, std::chrono::milliseconds(700));
    EXPECT_EQ(line.OpaqueTiles(), 0);
    std::set<unsigned long> around;
    EXPECT_EQ(RedOnScreen(d, kMap, kMap, &around), seen);
    EXPECT_EQ(around.count(blue), 1u);

    // The readout moves on: the tile becomes a picture of the map with the line in it.
    XMoveWindow(d, readout, 600, 600);
    XSync(d, False);
    ASSERT_TRUE(AddNothingUntil(line, readout, [&] { return line.OpaqueTiles() == 1; }));
    around.clear();
    EXPECT_EQ(RedOnScreen(d, kMap, kMap, &around), drawn);
    EXPECT_EQ(around, std::set<unsigned long>{green}) << "the map shows around the line";

    // More road is drawn into the picture; a line set anew shapes the tile again, and what
    // the picture held of the old line is gone.
    line.Add({{200, 250, 30, 2}}, readout);
    for (int y = 250; y < 252; ++y)
        for (int x = 200; x < 230; ++x) drawn.insert(Key(x, y));
    EXPECT_EQ(RedOnScreen(d, kMap, kMap), drawn);
    line.Set({{5, 5, 10, 1}, {250, 260, 20, 1}}, readout);
    EXPECT_EQ(line.OpaqueTiles(), 0);
    std::set<std::int64_t> straight;
    for (int x = 5; x < 15; ++x) straight.insert(Key(x, 5));
    for (int x = 250; x < 270; ++x) straight.insert(Key(x, 260));
    around.clear();
    EXPECT_EQ(RedOnScreen(d, kMap, kMap, &around), straight);
    EXPECT_EQ(around, std::set<unsigned long>{green});
    EXPECT_TRUE(line.Hide());
    EXPECT_TRUE(RedOnScreen(d, kMap, kMap).empty());

    XDestroyWindow(d, readout);
    XDestroyWindow(d, map);
    XSync(d, False);
}

}  // namespace
}  // namespace torvenik
