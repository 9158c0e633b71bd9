/*
 * Finds the X screen's monitors and converts between the X server's device pixels and Qt's logical
 * coordinates. The monitor list comes from RandR 1.5, from Xinerama when RandR names at most one
 * monitor and Xinerama names more, or else from the root window alone. MonitorRects keeps that
 * list in function statics and rereads it once kMonitorRefresh has passed. Conversions go through
 * the Qt screen holding a point, whose top-left and device pixel ratio form the ScreenScale that
 * the conversion helpers take.
 */
#include "platform/x11/screens.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/x11/x11_display.h"

// clang-format off
// X11 headers last: their macros (None, Bool, Status) break Qt headers.
#include <X11/Xlib.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>
// clang-format on

namespace torvenik {
namespace {

// Monitors are plugged, unplugged and rearranged seldom; the tick asks every 50 ms.
constexpr std::chrono::milliseconds kMonitorRefresh{1000};

WindowRect RootRect(Display* d) {
    if (!d) return WindowRect{};
    return WindowRect{0, 0, DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d))};
}

std::vector<WindowRect> RandrMonitors(Display* d) {
    std::vector<WindowRect> out;
    int event = 0, error = 0;
    if (!XRRQueryExtension(d, &event, &error)) return out;
    int major = 0, minor = 0;
    // The monitor list needs RandR 1.5; the version is folded as major * 100 + minor, so 1.4 gives
    // 104 and is refused while 1.5 gives 105.
    if (!XRRQueryVersion(d, &major, &minor) || major * 100 + minor < 105) return out;
    int count = 0;
    // True asks for the active monitors only.
    XRRMonitorInfo* monitors = XRRGetMonitors(d, DefaultRootWindow(d), True, &count);
    for (int i = 0; monitors && i < count; ++i)
        out.push_back({monitors[i].x, monitors[i].y, monitors[i].width, monitors[i].height});
    if (monitors) XRRFreeMonitors(monitors);
    return out;
}

std::vector<WindowRect> XineramaHeads(Display* d) {
    std::vector<WindowRect> out;
    int event = 0, error = 0;
    if (!XineramaQueryExtension(d, &event, &error) || !XineramaIsActive(d)) return out;
    int count = 0;
    XineramaScreenInfo* heads = XineramaQueryScreens(d, &count);
    for (int i = 0; heads && i < count; ++i)
        out.push_back({heads[i].x_org, heads[i].y_org, heads[i].width, heads[i].height});
    if (heads) XFree(heads);
    return out;
}

std::vector<WindowRect> ReadMonitors() {
    Display* d = x11::DisplayConnection();
    if (!d) return {};
    std::vector<WindowRect> monitors = RandrMonitors(d);
    // Xinerama wins only when it names strictly more: one RandR monitor against two Xinerama heads
    // takes the heads, while one against one keeps RandR's.
    if (monitors.size() <= 1) {
        std::vector<WindowRect> heads = XineramaHeads(d);
        if (heads.size() > monitors.size()) monitors = std::move(heads);
    }
    // Reached without RandR 1.5 and without active Xinerama, so callers get a one-element list
    // rather than an empty one.
    if (monitors.empty()) {
        std::fprintf(stderr, "torvenik: the X server names no monitor; the whole screen is used\n");
        monitors.push_back(RootRect(d));
    }
    return monitors;
}

// Qt keeps a screen's top-left in device pixels and divides only its size by the
// device pixel ratio; undo that to get the rectangle the X server uses.
WindowRect DeviceRect(const QScreen* screen) {
    const QRect g = screen->geometry();
    const qreal ratio = screen->devicePixelRatio();
    return {g.x(), g.y(), DeviceLength(g.width(), ratio), DeviceLength(g.height(), ratio)};
}

const QScreen* QtScreenAt(Point device) {
    if (!qGuiApp) return nullptr;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const WindowRect r = DeviceRect(screen);
        // Half-open test: a point at r.left + r.width lies outside this rectangle, so an edge
        // shared by two screens belongs to the one on the right or below.
        if (r.left <= device.x && device.x < r.left + r.width && r.top <= device.y &&
            device.y < r.top + r.height)
            return screen;
    }
    // A point on no Qt screen is converted through the primary screen.
    return QGuiApplication::primaryScreen();
}

ScreenScale ScaleOf(const QScreen* screen) {
    // Without a screen the default ScreenScale is returned.
    if (!screen) return {};
    return {{screen->geometry().x(), screen->geometry().y()}, screen->devicePixelRatio()};
}

}  // namespace

std::vector<WindowRect> MonitorRects() {
    using Clock = std::chrono::steady_clock;
    // An empty list is reread on every call, which happens only when ReadMonitors found no display
    // connection.
    static std::vector<WindowRect> cached;
    static Clock::time_point readAt;
    const Clock::time_point now = Clock::now();
    // With a 1000 ms period, a read at t = 0 serves calls until t = 999 ms; the call at t = 1000
    // ms reads again.
    if (cached.empty() || now - readAt >= kMonitorRefresh) {
        cached = ReadMonitors();
        readAt = now;
    }
    return cached;
}

WindowRect ScreenRectAt(Point cursor) {
    return MonitorAt(MonitorRects(), cursor, DesktopRect());
}

WindowRect DesktopRect() {
    return RootRect(x11::DisplayConnection());
}

ScreenScale QtScreenScaleAt(Point device) {
    return ScaleOf(QtScreenAt(device));
}

Point DevicePointFromLogical(double x, double y) {
    // Floored, not truncated: x = -0.5 gives -1, the pixel left of the origin, where a cast would
    // give 0.
    const QPoint at(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
    const QScreen* screen = qGuiApp ? QGuiApplication::screenAt(at) : nullptr;
    // A position between Qt screens still converts, through the primary screen.
    if (!screen && qGuiApp) screen = QGuiApplication::primaryScreen();
    const ScreenScale s = ScaleOf(screen);
    return {DeviceFromLogical(x, s.origin.x, s.ratio), DeviceFromLogical(y, s.origin.y, s.ratio)};
}

WindowRect DeviceFrameRect(const QWidget* window) {
    const QRect r = window->frameGeometry();
    // The whole frame is scaled through the screen Qt assigns to the window, even where part of
    // the frame lies on another monitor.
    return DeviceRectFromLogical({r.x(), r.y(), r.width(), r.height()}, ScaleOf(window->screen()));
}

}  // namespace torvenik
