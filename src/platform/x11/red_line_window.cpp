#include "platform/x11/red_line_window.h"

#include <algorithm>
#include <iostream>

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

// XRectangle holds 16-bit coordinates; the runs are clipped to the window first.
std::vector<XRectangle> ToXRectangles(const std::vector<WindowRect>& runs, int width, int height) {
    std::vector<XRectangle> out;
    out.reserve(runs.size());
    for (const WindowRect& r : runs) {
        const int left = std::max(r.left, 0);
        const int top = std::max(r.top, 0);
        const int right = std::min(r.left + r.width, width);
        const int bottom = std::min(r.top + r.height, height);
        if (left >= right || top >= bottom) continue;
        out.push_back({static_cast<short>(left), static_cast<short>(top),
                       static_cast<unsigned short>(right - left),
                       static_cast<unsigned short>(bottom - top)});
    }
    return out;
}

}  // namespace

RedLineWindow::~RedLineWindow() {
    UnregisterOverlayWindow(window_);
    Display* d = x11::DisplayConnection();
    if (window_ != 0 && d != nullptr && x11::QtUsesX11()) {
        XDestroyWindow(d, window_);
        XFlush(d);
    }
}

bool RedLineWindow::Ensure() {
    if (window_ != 0) return true;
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
    const Window root = RootWindow(d, screen);
    width_ = DisplayWidth(d, screen);
    height_ = DisplayHeight(d, screen);
    XColor red{};
    red.red = kRed;
    red.green = kGreen;
    red.blue = kBlue;
    red.flags = DoRed | DoGreen | DoBlue;
    if (!XAllocColor(d, DefaultColormap(d, screen), &red)) red.pixel = WhitePixel(d, screen);

    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;  // placed exactly, never managed or decorated
    attributes.background_pixel = red.pixel;
    attributes.event_mask = NoEventMask;
    const Window w =
        XCreateWindow(d, root, 0, 0, static_cast<unsigned>(width_), static_cast<unsigned>(height_),
                      0, CopyFromParent, InputOutput, CopyFromParent,
                      CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
    if (w == 0) return false;
    // Not "Torvenik", the overlay's name, so tools that look for the overlay find it alone.
    XStoreName(d, w, "Torvenik road line");
    // Nothing shown and nothing to click until pixels are added.
    XShapeCombineRectangles(d, w, ShapeBounding, 0, 0, nullptr, 0, ShapeSet, Unsorted);
    XShapeCombineRectangles(d, w, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
    window_ = w;
    RegisterOverlayWindow(w);
    failed_ = false;
    return true;
}

void RedLineWindow::Combine(const std::vector<WindowRect>& runs, bool replace,
                            unsigned long keepAbove) {
    if (!Ensure()) return;
    Display* d = x11::DisplayConnection();
    std::vector<XRectangle> rects = ToXRectangles(runs, width_, height_);
    if (replace || !rects.empty()) {
        XShapeCombineRectangles(d, window_, ShapeBounding, 0, 0, rects.data(),
                                static_cast<int>(rects.size()), replace ? ShapeSet : ShapeUnion,
                                Unsorted);
    }
    if (!mapped_ && !rects.empty()) {
        XMapRaised(d, window_);
        if (keepAbove != 0) XRaiseWindow(d, keepAbove);
        mapped_ = true;
        // Our dialogs stay above the line and the window kept above it.
        StackBelowOurDialogs(window_);
        if (keepAbove != 0) StackBelowOurDialogs(keepAbove);
    } else if (mapped_ && replace && rects.empty()) {
        XUnmapWindow(d, window_);
        mapped_ = false;
    }
    XFlush(d);
}

void RedLineWindow::Add(const std::vector<WindowRect>& runs, unsigned long keepAbove) {
    Combine(runs, false, keepAbove);
}

void RedLineWindow::Set(const std::vector<WindowRect>& runs, unsigned long keepAbove) {
    Combine(runs, true, keepAbove);
}

bool RedLineWindow::Hide() {
    if (window_ == 0) return false;
    const bool was = mapped_;
    Display* d = x11::DisplayConnection();
    if (mapped_) XUnmapWindow(d, window_);
    mapped_ = false;
    XShapeCombineRectangles(d, window_, ShapeBounding, 0, 0, nullptr, 0, ShapeSet, Unsorted);
    XFlush(d);
    return was;
}

}  // namespace torvenik
