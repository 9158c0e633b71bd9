#include "platform/x11/red_line_window.h"

#include <algorithm>
#include <iostream>
#include <unordered_set>

#include "platform/x11/line_tiles.h"
#include "platform/x11/window_ops.h"
#include "platform/x11/x11_display.h"
#include "platform/x11/x11_input.h"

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

// A blocked dense tile (the readout still over it) is tried again after this long: each try
// asks the server for the windows above.
constexpr std::chrono::milliseconds kOpaqueRetry{250};

// The smallest rectangle holding the rectangles (there is at least one).
XRectangle Bounds(const std::vector<XRectangle>& rects) {
    int left = rects.front().x, top = rects.front().y;
    int right = left, bottom = top;
    for (const XRectangle& r : rects) {
        left = std::min(left, int{r.x});
        top = std::min(top, int{r.y});
        right = std::max(right, r.x + int{r.width});
        bottom = std::max(bottom, r.y + int{r.height});
    }
    return {static_cast<short>(left), static_cast<short>(top),
            static_cast<unsigned short>(right - left), static_cast<unsigned short>(bottom - top)};
}

// A tile's runs fit XRectangle's 16-bit fields: they lie within the tile.
std::vector<XRectangle> ToXRectangles(const std::vector<WindowRect>& runs) {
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
    for (const Tile& tile : tiles_)
        if (tile.window != 0) UnregisterOverlayWindow(tile.window);
    Display* d = x11::DisplayConnection();
    if (!ready_ || d == nullptr || !x11::QtUsesX11()) return;
    for (const Tile& tile : tiles_) {
        if (tile.window != 0) XDestroyWindow(d, tile.window);
        if (tile.picture != 0) XFreePixmap(d, tile.picture);
    }
    if (gc_ != nullptr) XFreeGC(d, static_cast<GC>(gc_));
    XFlush(d);
}

bool RedLineWindow::Ensure() {
    if (ready_) return true;
    if (failed_) return false;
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
    if (!XAllocColor(d, DefaultColormap(d, screen), &red)) red.pixel = WhitePixel(d, screen);
    red_ = red.pixel;
    XGCValues values{};
    values.foreground = red_;
    values.subwindow_mode = IncludeInferiors;  // the screen as shown, not the bare root
    values.graphics_exposures = False;         // no events for Qt's connection
    gc_ = XCreateGC(d, RootWindow(d, screen), GCForeground | GCSubwindowMode | GCGraphicsExposures,
                    &values);
    mayPicture_ = !XServerIsXWayland();
    columns_ = (width_ + kLineTileSize - 1) / kLineTileSize;
    const int rows = (height_ + kLineTileSize - 1) / kLineTileSize;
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
    tile.window = XCreateWindow(d, RootWindow(d, DefaultScreen(d)), r.left, r.top,
                                static_cast<unsigned>(r.width), static_cast<unsigned>(r.height), 0,
                                CopyFromParent, InputOutput, CopyFromParent,
                                CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
    // Not "Torvenik", the overlay's name, so tools that look for the overlay find it alone.
    XStoreName(d, tile.window, "Torvenik road line");
    // Nothing shown and nothing to click until pixels are added.
    XShapeCombineRectangles(d, tile.window, ShapeBounding, 0, 0, nullptr, 0, ShapeSet, Unsorted);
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
            if (kept[i] || !tile.mapped) continue;
            XUnmapWindow(d, tile.window);
            DropPicture(tile);
            XShapeCombineRectangles(d, tile.window, ShapeBounding, 0, 0, nullptr, 0, ShapeSet,
                                    Unsorted);
            tile.mapped = false;
            tile.runs = 0;
        }
    }
    bool raised = false;
    for (const TileRuns& part : parts) {
        Tile& tile = TileAt(part.column, part.row);
        std::vector<XRectangle> rects = ToXRectangles(part.runs);
        if (tile.picture != 0 && !replace) {
            // Drawn into the picture; the server repaints the window from it.
            XFillRectangles(d, tile.picture, static_cast<GC>(gc_), rects.data(),
                            static_cast<int>(rects.size()));
            const XRectangle b = Bounds(rects);
            XClearArea(d, tile.window, b.x, b.y, b.width, b.height, False);
            continue;
        }
        // A picture holds the old line, which a line set anew may not have.
        const bool wasPicture = tile.picture != 0;
        DropPicture(tile);
        const bool set = replace || !tile.mapped;
        XShapeCombineRectangles(d, tile.window, ShapeBounding, 0, 0, rects.data(),
                                static_cast<int>(rects.size()), set ? ShapeSet : ShapeUnion,
                                Unsorted);
        tile.runs = (set ? 0 : tile.runs) + rects.size();
        if (wasPicture) XClearWindow(d, tile.window);  // red again where the picture showed
        if (!tile.mapped) {
            XMapRaised(d, tile.window);
            tile.mapped = true;
            raised = true;
            // Our dialogs stay above the line.
            StackBelowOurDialogs(tile.window);
        }
    }
    if (raised && keepAbove != 0) {
        XRaiseWindow(d, keepAbove);
        // ... and above the window kept above it.
        StackBelowOurDialogs(keepAbove);
    }
    // Only a growing road: a line set anew every tick would be taken and dropped every tick.
    if (!replace) MakeDenseTilesOpaque();
    XFlush(d);
}

void RedLineWindow::MakeDenseTilesOpaque() {
    if (!mayPicture_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now < nextOpaqueTry_) return;
    std::vector<size_t> dense;
    for (size_t i = 0; i < tiles_.size(); ++i) {
        const Tile& tile = tiles_[i];
        if (tile.mapped && tile.picture == 0 && tile.runs > static_cast<size_t>(kOpaqueTileRuns))
            dense.push_back(i);
    }
    if (dense.empty()) return;
    nextOpaqueTry_ = now + kOpaqueRetry;
    Display* d = x11::DisplayConnection();
    const Window root = RootWindow(d, DefaultScreen(d));
    std::unordered_set<Window> ours;
    for (const Tile& tile : tiles_)
        if (tile.window != 0) ours.insert(tile.window);
    // Nothing may move between looking at the windows above and taking the picture: a
    // readout caught in it would stay on the screen for good.
    XGrabServer(d);
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(d, root, &rootReturn, &parent, &children, &count)) {
        // The other windows shown, bottom to top, and where each stands among them.
        struct OtherWindow {
            unsigned index;
            WindowRect rect;
        };
        // Only windows above the lowest of our tiles can lie over one: our tiles are raised
        // when shown, so these are few.
        unsigned lowest = count;
        for (unsigned i = 0; i < count && lowest == count; ++i)
            if (ours.count(children[i]) != 0) lowest = i;
        std::vector<OtherWindow> others;
        for (unsigned i = lowest + 1; i < count; ++i) {
            if (ours.count(children[i]) != 0) continue;
            XWindowAttributes a{};
            if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
            others.push_back(
                {i, {a.x, a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width}});
        }
        for (const size_t i : dense) {
            Tile& tile = tiles_[i];
            const unsigned index = static_cast<unsigned>(
                std::find(children, children + count, tile.window) - children);
            const WindowRect r =
                LineTileRect(static_cast<int>(i % static_cast<size_t>(columns_)),
                             static_cast<int>(i / static_cast<size_t>(columns_)), width_, height_);
            const bool covered =
                std::any_of(others.begin(), others.end(), [&](const OtherWindow& o) {
                    return o.index > index && o.rect.left < r.left + r.width &&
                           r.left < o.rect.left + o.rect.width && o.rect.top < r.top + r.height &&
                           r.top < o.rect.top + o.rect.height;
                });
            if (index == count || covered) continue;
            // The screen as it shows now: the map and the line's own red pixels.
            x11::ErrorTrap trap(d);
            const Pixmap picture = XCreatePixmap(
                d, root, static_cast<unsigned>(r.width), static_cast<unsigned>(r.height),
                static_cast<unsigned>(DefaultDepth(d, DefaultScreen(d))));
            XCopyArea(d, root, picture, static_cast<GC>(gc_), r.left, r.top,
                      static_cast<unsigned>(r.width), static_cast<unsigned>(r.height), 0, 0);
            if (trap.Failed()) {
                // Out of server memory, say: the tiles stay shaped, as they always drew.
                std::cerr << "torvenik: the X server could not hold a picture of the screen "
                             "under the road line; the line stays a shaped window\n";
                XFreePixmap(d, picture);
                mayPicture_ = false;
                break;
            }
            tile.picture = picture;
            XSetWindowBackgroundPixmap(d, tile.window, tile.picture);
            XShapeCombineMask(d, tile.window, ShapeBounding, 0, 0, None, ShapeSet);
            tile.runs = 0;
        }
    }
    if (children) XFree(children);
    XUngrabServer(d);
}

void RedLineWindow::DropPicture(Tile& tile) {
    if (tile.picture == 0) return;
    Display* d = x11::DisplayConnection();
    XSetWindowBackground(d, tile.window, red_);
    XFreePixmap(d, tile.picture);
    tile.picture = 0;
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
        DropPicture(tile);
        XShapeCombineRectangles(d, tile.window, ShapeBounding, 0, 0, nullptr, 0, ShapeSet,
                                Unsorted);
        tile.mapped = false;
        tile.runs = 0;
        was = true;
    }
    if (was) XFlush(d);
    return was;
}

bool RedLineWindow::Shown() const {
    for (const Tile& tile : tiles_)
        if (tile.mapped) return true;
    return false;
}

int RedLineWindow::OpaqueTiles() const {
    return static_cast<int>(std::count_if(tiles_.begin(), tiles_.end(), [](const Tile& tile) {
        return tile.mapped && tile.picture != 0;
    }));
}

std::vector<unsigned long> RedLineWindow::ShownWindows() const {
    std::vector<unsigned long> shown;
    for (const Tile& tile : tiles_)
        if (tile.mapped) shown.push_back(tile.window);
    return shown;
}

}  // namespace torvenik
