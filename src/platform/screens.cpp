#include "platform/screens.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/x11_display.h"

// clang-format off
// X11 headers last: their macros (None, Bool, Status) break Qt headers.
#include <X11/Xlib.h>
// clang-format on

namespace torvenik {
namespace {

// Qt keeps a screen's top-left in device pixels and divides only its size by the
// device pixel ratio; undo that to get the rectangle the X server uses.
WindowRect DeviceRect(const QScreen* screen) {
    const QRect g = screen->geometry();
    const qreal ratio = screen->devicePixelRatio();
    return WindowRect{g.x(), g.y(), static_cast<int32_t>(std::lround(g.width() * ratio)),
                      static_cast<int32_t>(std::lround(g.height() * ratio))};
}

bool ContainsExclusive(const WindowRect& r, Point p) {
    return r.left <= p.x && p.x < r.left + r.width && r.top <= p.y && p.y < r.top + r.height;
}

WindowRect RootRect() {
    Display* d = x11::DisplayConnection();
    if (!d) return WindowRect{};
    return WindowRect{0, 0, DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d))};
}

}  // namespace

WindowRect ScreenRectAt(Point cursor) {
    if (qGuiApp) {
        for (const QScreen* screen : QGuiApplication::screens()) {
            const WindowRect r = DeviceRect(screen);
            if (ContainsExclusive(r, cursor)) return r;
        }
        if (const QScreen* primary = QGuiApplication::primaryScreen()) return DeviceRect(primary);
    }
    return RootRect();
}

WindowRect DesktopRect() {
    if (!qGuiApp || QGuiApplication::screens().isEmpty()) return RootRect();
    int32_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const WindowRect r = DeviceRect(screen);
        left = std::min(left, r.left);
        top = std::min(top, r.top);
        right = std::max(right, r.left + r.width);
        bottom = std::max(bottom, r.top + r.height);
    }
    return WindowRect{left, top, right - left, bottom - top};
}

}  // namespace torvenik
