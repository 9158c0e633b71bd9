#pragma once
#include <optional>
#include <vector>

#include "base/geometry.h"

namespace torvenik {

// Rectangles (root coordinates, device pixels) of the viewable windows whose
// _NET_WM_WINDOW_TYPE includes _NET_WM_WINDOW_TYPE_DOCK: panels and taskbars. Found
// through _NET_CLIENT_LIST, or the root window's children when the window manager
// publishes no client list. Empty without an X display.
std::vector<WindowRect> DockRects();

// The union (bounding box) of DockRects(); nullopt when there is no dock, which means
// "no taskbar test". Beware: two panels on opposite edges give a box over the whole
// screen; PointOverTaskbar tests each panel on its own.
std::optional<WindowRect> TaskbarRect();

// True when `p` lies in one of the dock rectangles, edges included.
bool PointOverTaskbar(Point p);

}  // namespace torvenik
