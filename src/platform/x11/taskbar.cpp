/*
 * Lists the rectangles of visible panels and taskbars: each top-level window's _NET_WM_WINDOW_TYPE
 * is read, and it is kept when it holds the dock atom and is viewable.
 */
#include "platform/x11/taskbar.h"

#include <algorithm>

#include "platform/x11/x11_properties.h"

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
        if (std::find(types.begin(), types.end(), dock) == types.end()) continue;
        // An unmapped dock, such as a panel set to hide, takes no space.
        if (!x11::WindowViewable(d, w)) continue;
        // A dock whose rectangle cannot be read is left out.
        if (auto r = x11::RootRectOf(d, w)) rects.push_back(*r);
    }
    return rects;
}

}  // namespace torvenik
