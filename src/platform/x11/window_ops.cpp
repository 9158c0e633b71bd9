#include "platform/x11/window_ops.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QRegion>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>
#include <xcb/xcb.h>

#include "platform/x11/screens.h"
#include "platform/x11/x11_properties.h"

// clang-format off
// X11 headers last: their macros (None, Bool, Status) break Qt headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
// clang-format on

namespace torvenik {
namespace {

constexpr long kSourcePager = 2;  // _NET_ACTIVE_WINDOW source indication of a pager

QWidget* TopLevel(QWidget* w) {
    return w ? w->window() : nullptr;
}

bool Supported(Display* d, const char* atomName) {
    const auto supported = x11::ReadLongs(d, DefaultRootWindow(d), "_NET_SUPPORTED");
    return std::find(supported.begin(), supported.end(), x11::InternAtom(d, atomName)) !=
           supported.end();
}

}  // namespace

XWindowId NativeWindowId(QWidget* window) {
    QWidget* top = TopLevel(window);
    if (!top || !x11::QtUsesX11()) return 0;
    // Asking must not create a native window as a side effect.
    const QWindow* handle = top->windowHandle();
    return handle ? handle->winId() : 0;
}

void SetStayOnTop(QWidget* window, bool on) {
    QWidget* top = TopLevel(window);
    if (!top) return;
    Qt::WindowFlags flags = top->windowFlags();
    const bool changed = flags.testFlag(Qt::WindowStaysOnTopHint) != on;
    if (changed) {
        flags.setFlag(Qt::WindowStaysOnTopHint, on);
        // QWidget::setWindowFlags would hide and recreate the window; instead record the
        // flag on the widget and hand it to the live window, which on X changes the
        // window manager's "above" state in place.
        top->overrideWindowFlags(flags);
        if (QWindow* handle = top->windowHandle()) handle->setFlags(flags);
    }
    // A window that bypasses the window manager stays on top only by being raised; a managed
    // one is kept above by the window manager once it has the "above" state, so raising it
    // again on every call (the engine asks on every tick) would only make restacking traffic.
    if (on && (changed || flags.testFlag(Qt::X11BypassWindowManagerHint))) {
        top->raise();
        if (flags.testFlag(Qt::X11BypassWindowManagerHint))
            StackBelowOurDialogs(NativeWindowId(top));
    }
}

namespace {

std::vector<XWindowId>& RegisteredOverlays() {
    static std::vector<XWindowId> windows;
    return windows;
}

// The child of the root that holds `window`: the window manager's frame, or the window.
Window RootChildOf(Display* d, Window window) {
    for (int depth = 0; depth < 16 && window != 0; ++depth) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(d, window, &root, &parent, &children, &count)) return 0;
        if (children) XFree(children);
        if (parent == root || parent == 0) return window;
        window = parent;
    }
    return 0;
}

}  // namespace

bool StackBelowOurDialogs(XWindowId window) {
    if (window == 0 || qApp == nullptr) return false;
    std::vector<XWindowId> dialogs;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && qobject_cast<QDialog*>(top) != nullptr) {
            if (const XWindowId id = NativeWindowId(top)) dialogs.push_back(id);
        }
    }
    if (dialogs.empty()) return false;
    Display* d = x11::DisplayConnection();
    if (!d) return false;
    x11::ErrorTrap trap(d);
    const Window root = DefaultRootWindow(d);
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, root, &rootReturn, &parent, &children, &count) || !children) return false;
    const std::vector<Window> stack(children, children + count);  // bottom to top
    XFree(children);
    const auto at = [&](Window w) {
        return static_cast<long>(std::find(stack.begin(), stack.end(), w) - stack.begin());
    };
    long lowest = static_cast<long>(stack.size());
    Window lowestFrame = 0;
    for (const XWindowId dialog : dialogs) {
        const Window frame = RootChildOf(d, dialog);
        if (frame != 0 && at(frame) < lowest) {
            lowest = at(frame);
            lowestFrame = frame;
        }
    }
    const Window self = RootChildOf(d, window);
    if (lowestFrame == 0 || self == 0 || self == lowestFrame || at(self) < lowest) return false;
    XWindowChanges below{};
    below.sibling = lowestFrame;
    below.stack_mode = Below;
    XConfigureWindow(d, self, CWSibling | CWStackMode, &below);
    XFlush(d);
    return !trap.Failed();
}

void KeepOverlaysBelowOurDialogs() {
    if (qApp == nullptr) return;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->windowFlags().testFlag(Qt::X11BypassWindowManagerHint))
            StackBelowOurDialogs(NativeWindowId(top));
    }
    for (const XWindowId window : RegisteredOverlays()) StackBelowOurDialogs(window);
}

void RegisterOverlayWindow(XWindowId window) {
    if (window != 0) RegisteredOverlays().push_back(window);
}

void UnregisterOverlayWindow(XWindowId window) {
    auto& windows = RegisteredOverlays();
    windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
}

void PlaceInDevicePixels(QWidget* window, const WindowRect& device) {
    QWidget* top = TopLevel(window);
    if (!top) return;
    const ScreenScale s = QtScreenScaleAt({device.left, device.top});
    top->setGeometry(LogicalFromDevice(device.left, s.origin.x, s.ratio),
                     LogicalFromDevice(device.top, s.origin.y, s.ratio),
                     std::max(1, LogicalLength(device.width, s.ratio)),
                     std::max(1, LogicalLength(device.height, s.ratio)));
    // At a fractional or odd scale the logical position lands up to a pixel away, and on a
    // second monitor Qt may convert through another screen's corner: the X window itself
    // goes where the pointer's pixels say.
    const XWindowId id = NativeWindowId(top);
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (id == 0 || !x11 || !x11->connection()) return;
    const uint32_t at[] = {static_cast<uint32_t>(device.left), static_cast<uint32_t>(device.top)};
    xcb_configure_window(x11->connection(), static_cast<xcb_window_t>(id),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, at);
}

bool ForceForeground(QWidget* window) {
    QWidget* top = TopLevel(window);
    if (!top) return false;
    top->raise();
    if (top->windowFlags().testFlag(Qt::X11BypassWindowManagerHint)) {
        StackBelowOurDialogs(NativeWindowId(top));
        return true;
    }
    if (const XWindowId id = NativeWindowId(top)) return ForceForeground(id);
    top->activateWindow();  // not on X (offscreen): Qt's own notion of the active window
    return true;
}

bool ForceForeground(XWindowId window) {
    Display* d = x11::DisplayConnection();
    if (!d || window == 0) return false;
    x11::ErrorTrap trap(d);
    const Window root = DefaultRootWindow(d);
    if (Supported(d, "_NET_ACTIVE_WINDOW")) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = window;
        e.xclient.message_type = x11::InternAtom(d, "_NET_ACTIVE_WINDOW");
        e.xclient.format = 32;
        e.xclient.data.l[0] = kSourcePager;
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    } else {
        XRaiseWindow(d, window);
        XSetInputFocus(d, window, RevertToParent, CurrentTime);
    }
    return !trap.Failed();
}

XWindowId GetForegroundWindow() {
    Display* d = x11::DisplayConnection();
    if (!d) return 0;
    // An EWMH window manager keeps the property (None while nothing is active).
    const auto active = x11::ReadLongs(d, DefaultRootWindow(d), "_NET_ACTIVE_WINDOW");
    if (!active.empty()) return active[0];
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    return focus == PointerRoot ? 0 : focus;
}

bool IsForegroundWindow(QWidget* window) {
    // Qt follows the active window from the X server's focus events, so asking costs no
    // round trip (the engine asks on every tick).
    QWidget* top = TopLevel(window);
    return top != nullptr && top->isActiveWindow();
}

bool HasInputFocus(QWidget* window) {
    Display* d = x11::DisplayConnection();
    const XWindowId top = NativeWindowId(window);
    if (!d || top == 0) return false;
    x11::ErrorTrap trap(d);
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    // The focus may sit in a window inside ours; the window manager's frame is outside it.
    const Window root = DefaultRootWindow(d);
    for (int depth = 0; focus != 0 && focus != PointerRoot && focus != root && depth < 16;
         ++depth) {
        if (focus == top) return !trap.Failed();
        Window parent = 0, queried_root = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(d, focus, &queried_root, &parent, &children, &count)) return false;
        if (children) XFree(children);
        focus = parent;
    }
    return false;
}

bool WindowExists(XWindowId window) {
    Display* d = x11::DisplayConnection();
    if (!d || window == 0) return false;
    x11::ErrorTrap trap(d);
    XWindowAttributes a{};
    const bool ok = XGetWindowAttributes(d, window, &a) != 0;
    return ok && !trap.Failed();
}

bool IsWindowMinimized(XWindowId window) {
    Display* d = x11::DisplayConnection();
    if (!d || window == 0) return false;
    x11::ErrorTrap trap(d);
    const auto wmState = x11::ReadLongs(d, window, "WM_STATE");
    if (!wmState.empty() && wmState[0] == IconicState) return true;
    const auto netState = x11::ReadLongs(d, window, "_NET_WM_STATE");
    const unsigned long hidden = x11::InternAtom(d, "_NET_WM_STATE_HIDDEN");
    return std::find(netState.begin(), netState.end(), hidden) != netState.end();
}

namespace {

// The first viewable top-level client window, owned by no other window (like an editor's
// main window, not its dialogs), that `matches`.
template <class Matches>
XWindowId FindTopLevel(Matches&& matches) {
    Display* d = x11::DisplayConnection();
    if (!d) return 0;
    x11::ErrorTrap trap(d);
    for (unsigned long w : x11::TopLevelWindows(d)) {
        if (!matches(d, w) || !x11::WindowViewable(d, w)) continue;
        Window owner = 0;
        if (XGetTransientForHint(d, w, &owner) && owner != 0) continue;
        return w;
    }
    return 0;
}

}  // namespace

XWindowId FindWindowByPid(pid_t pid) {
    if (pid <= 0) return 0;
    return FindTopLevel([pid](Display* d, unsigned long w) {
        const auto pids = x11::ReadLongs(d, w, "_NET_WM_PID");
        return !pids.empty() && pids[0] == static_cast<unsigned long>(pid);
    });
}

XWindowId FindWindowByTitle(const std::string& part) {
    if (part.empty()) return 0;
    return FindTopLevel([&part](Display* d, unsigned long w) {
        std::string title = x11::ReadBytes(d, w, "_NET_WM_NAME");
        if (title.empty()) title = x11::ReadBytes(d, w, "WM_NAME");
        return title.find(part) != std::string::npos;
    });
}

bool SetShapeInDevicePixels(QWidget* window, const QRegion* device) {
    const XWindowId id = NativeWindowId(TopLevel(window));
    Display* display = x11::QtUsesX11() ? x11::DisplayConnection() : nullptr;
    if (id == 0 || display == nullptr) return false;
    if (device == nullptr) {
        XShapeCombineMask(display, id, ShapeBounding, 0, 0, None, ShapeSet);
    } else {
        std::vector<XRectangle> rects;
        rects.reserve(static_cast<size_t>(device->rectCount()));
        for (const QRect& r : *device) {
            rects.push_back({static_cast<short>(r.x()), static_cast<short>(r.y()),
                             static_cast<unsigned short>(r.width()),
                             static_cast<unsigned short>(r.height())});
        }
        // No rectangle at all is a window that shows nothing, as it should.
        XShapeCombineRectangles(display, id, ShapeBounding, 0, 0, rects.data(),
                                static_cast<int>(rects.size()), ShapeSet, YXBanded);
    }
    XFlush(display);
    return true;
}

}  // namespace torvenik
