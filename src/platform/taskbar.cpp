/*
 * Finds dock-type top-level windows and derives from them a bounding box and a point test.
 * DockRects asks the X server afresh on each call, so both derived functions see the current
 * panels.
 */
#include "platform/taskbar.h"

#include <algorithm>

#include "platform/x11_properties.h"

namespace torvenik {

std::vector<WindowRect> DockRects() {
    std::vector<WindowRect> rects;
    Display* d = x11::DisplayConnection();
    if (!d) return rects;
    // Windows may vanish between the list and the questions about them.
    x11::ErrorTrap trap(d);
    const unsigned long dock = x11::InternAtom(d, "_NET_WM_WINDOW_TYPE_DOCK");
    for (unsigned long w : x11::TopLevelWindows(d)) {
        const auto types = x11::ReadLongs(d, w, "_NET_WM_WINDOW_TYPE");
        // A window that lists several types counts when any one of them is the dock atom.
        if (std::find(types.begin(), types.end(), dock) == types.end()) continue;
        if (!x11::WindowViewable(d, w)) continue;
        if (auto r = x11::RootRectOf(d, w)) rects.push_back(*r);
    }
    return rects;
}

std::optional<WindowRect> TaskbarRect() {
    const std::vector<WindowRect> rects = DockRects();
    if (rects.empty()) return std::nullopt;
    // The box starts from the first rectangle. Docks (0,0,1920,30) and (0,1050,1920,30) give
    // (0,0,1920,1080).
    int32_t left = rects[0].left, top = rects[0].top;
    int32_t right = left + rects[0].width, bottom = top + rects[0].height;
    for (const WindowRect& r : rects) {
        left = std::min(left, r.left);
        top = std::min(top, r.top);
        right = std::max(right, r.left + r.width);
        bottom = std::max(bottom, r.top + r.height);
    }
    return WindowRect{left, top, right - left, bottom - top};
}

bool PointOverTaskbar(Point p) {
    const std::vector<WindowRect> rects = DockRects();
    return std::any_of(rects.begin(), rects.end(),
                       [p](const WindowRect& r) { return r.ContainsInclusive(p); });
}

}  // namespace torvenik
