/*
 * Shows the road line as one override-redirect window per tile. Each window's bounding shape is
 * the line's pixels and its input shape is empty, so the server fills it with the red background
 * and passes input through. Ensure sets up the screen size, the red pixel and the tile grid once.
 * TileAt makes a tile's window the first time the tile gets pixels. Combine, behind Add and Set,
 * splits the runs with SplitIntoTiles, sends each tile's pieces as shape rectangles and maps the
 * tiles that were hidden. Hidden tiles keep their window but get an empty shape.
 */
#include "platform/x11/red_line_window.h"

#include <iostream>

#include "platform/x11/line_tiles.h"
#include "platform/x11/window_ops.h"
#include "platform/x11/x11_display.h"

// clang-format off
// X11 headers last: their macros (None, Bool, Status) break Qt headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
// clang-format on

namespace torvenik {
namespace {

// The overlay's red.
constexpr unsigned short kRed = 0xffff, kGreen = 0, kBlue = 0;

// A tile's runs fit XRectangle's 16-bit fields: they lie within the tile.
std::vector<XRectangle> ToXRectangles(const std::vector<WindowRect>& runs) {
    // The narrowing casts hold because each run lies inside its tile, between 0 and 256.
    std::vector<XRectangle> out;
    out.reserve(runs.size());
    for (const WindowRect& r : runs) {
        out.push_back({static_cast<short>(r.left), static_cast<short>(r.top),
                       static_cast<unsigned short>(r.width),
                       static_cast<unsigned short>(r.height)});
    }
    return out;
}

}  // namespace

RedLineWindow::~RedLineWindow() {
    // Made windows are unregistered even when the X calls below are skipped.
    for (const Tile& tile : tiles_)
        if (tile.window != 0) UnregisterOverlayWindow(tile.window);
    Display* d = x11::DisplayConnection();
    if (!ready_ || d == nullptr || !x11::QtUsesX11()) return;
    for (const Tile& tile : tiles_)
        if (tile.window != 0) XDestroyWindow(d, tile.window);
    XFlush(d);
}

bool RedLineWindow::Ensure() {
    if (ready_) return true;
    if (failed_) return false;
    // Set before any early return, so a failure is given up for good: later calls return at the
    // line above, without a second message.
    failed_ = true;
    if (!x11::QtUsesX11()) return false;
    Display* d = x11::DisplayConnection();
    int shapeEvent = 0, shapeError = 0;
    if (!XShapeQueryExtension(d, &shapeEvent, &shapeError)) {
        std::cerr << "torvenik: the X server has no shape extension; the traced road is not "
                     "drawn\n";
        return false;
    }
    const int screen = DefaultScreen(d);
    width_ = DisplayWidth(d, screen);
    height_ = DisplayHeight(d, screen);
    XColor red{};
    red.red = kRed;
    red.green = kGreen;
    red.blue = kBlue;
    red.flags = DoRed | DoGreen | DoBlue;
    // When the red cannot be allocated, the line is drawn white and stays visible.
    if (!XAllocColor(d, DefaultColormap(d, screen), &red)) red.pixel = WhitePixel(d, screen);
    red_ = red.pixel;
    // Rounded up so the last, smaller tiles are counted. For example, 1920 × 1080 gives 8 columns
    // and 5 rows, so 40 tiles.
    columns_ = (width_ + kLineTileSize - 1) / kLineTileSize;
    const int rows = (height_ + kLineTileSize - 1) / kLineTileSize;
    // Indexed row * columns_ + column, the same formula used in TileAt and Combine.
    tiles_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows), Tile{});
    ready_ = true;
    failed_ = false;
    return true;
}

RedLineWindow::Tile& RedLineWindow::TileAt(int column, int row) {
    Tile& tile = tiles_[static_cast<size_t>(row) * static_cast<size_t>(columns_) +
                        static_cast<size_t>(column)];
    if (tile.window != 0) return tile;
    Display* d = x11::DisplayConnection();
    const WindowRect r = LineTileRect(column, row, width_, height_);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;  // placed exactly, never managed or decorated
    attributes.background_pixel = red_;
    attributes.event_mask = NoEventMask;
    // Sized by LineTileRect, so tiles on the right and bottom edges are smaller.
    tile.window = XCreateWindow(d, RootWindow(d, DefaultScreen(d)), r.left, r.top,
                                static_cast<unsigned>(r.width), static_cast<unsigned>(r.height), 0,
                                CopyFromParent, InputOutput, CopyFromParent,
                                CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
    // Not "Torvenik", the overlay's name, so tools that look for the overlay find it alone.
    XStoreName(d, tile.window, "Torvenik road line");
    // Nothing shown and nothing to click until pixels are added.
    XShapeCombineRectangles(d, tile.window, ShapeBounding, 0, 0, nullptr, 0, ShapeSet, Unsorted);
    // An empty input shape lasts for the window's whole life, so clicks on the line reach the
    // windows below.
    XShapeCombineRectangles(d, tile.window, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
    // Restacked below our dialogs whenever an overlay is raised.
    RegisterOverlayWindow(tile.window);
    return tile;
}

void RedLineWindow::Combine(const std::vector<WindowRect>& runs, bool replace,
                            unsigned long keepAbove) {
    if (!Ensure()) return;
    Display* d = x11::DisplayConnection();
    const std::vector<TileRuns> parts = SplitIntoTiles(runs, width_, height_);
    if (replace) {
        // Tiles the new line does not reach are emptied and hidden.
        std::vector<bool> kept(tiles_.size(), false);
        for (const TileRuns& part : parts)
            kept[static_cast<size_t>(part.row) * static_cast<size_t>(columns_) +
                 static_cast<size_t>(part.column)] = true;
        for (size_t i = 0; i < tiles_.size(); ++i) {
            Tile& tile = tiles_[i];
            // Tiles the new runs do not reach are hidden with an empty shape. Tiles they do reach
            // are rewritten by the ShapeSet below.
            if (kept[i] || !tile.mapped) continue;
            XUnmapWindow(d, tile.window);
            XShapeCombineRectangles(d, tile.window, ShapeBounding, 0, 0, nullptr, 0, ShapeSet,
                                    Unsorted);
            tile.mapped = false;
        }
    }
    bool raised = false;
    for (const TileRuns& part : parts) {
        Tile& tile = TileAt(part.column, part.row);
        std::vector<XRectangle> rects = ToXRectangles(part.runs);
        // ShapeSet replaces the shape, for Set and for a tile coming back from hidden. ShapeUnion
        // adds pixels to a tile already shown.
        XShapeCombineRectangles(d, tile.window, ShapeBounding, 0, 0, rects.data(),
                                static_cast<int>(rects.size()),
                                replace || !tile.mapped ? ShapeSet : ShapeUnion, Unsorted);
        if (!tile.mapped) {
            // XMapRaised puts the tile on top, and StackBelowOurDialogs then moves it below our
            // own dialogs.
            XMapRaised(d, tile.window);
            tile.mapped = true;
            raised = true;
            // Our dialogs stay above the line.
            StackBelowOurDialogs(tile.window);
        }
    }
    // keepAbove is restacked only when some tile was newly mapped; otherwise the stacking has not
    // changed.
    if (raised && keepAbove != 0) {
        XRaiseWindow(d, keepAbove);
        // ... and above the window kept above it.
        StackBelowOurDialogs(keepAbove);
    }
    // Only flushed: the requests are sent without waiting for the server.
    XFlush(d);
}

void RedLineWindow::Add(const std::vector<WindowRect>& runs, unsigned long keepAbove) {
    Combine(runs, false, keepAbove);
}

void RedLineWindow::Set(const std::vector<WindowRect>& runs, unsigned long keepAbove) {
    Combine(runs, true, keepAbove);
}

bool RedLineWindow::Hide() {
    if (!ready_) return false;
    Display* d = x11::DisplayConnection();
    bool was = false;
    for (Tile& tile : tiles_) {
        if (!tile.mapped) continue;
        XUnmapWindow(d, tile.window);
        XShapeCombineRectangles(d, tile.window, ShapeBounding, 0, 0, nullptr, 0, ShapeSet,
                                Unsorted);
        tile.mapped = false;
        was = true;
    }
    // Nothing is sent when no tile was shown.
    if (was) XFlush(d);
    return was;
}

bool RedLineWindow::Shown() const {
    for (const Tile& tile : tiles_)
        if (tile.mapped) return true;
    return false;
}

std::vector<unsigned long> RedLineWindow::ShownWindows() const {
    // Listed in tile order, row by row.
    std::vector<unsigned long> shown;
    for (const Tile& tile : tiles_)
        if (tile.mapped) shown.push_back(tile.window);
    return shown;
}

}  // namespace torvenik
