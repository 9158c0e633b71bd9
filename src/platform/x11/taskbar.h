#pragma once
#include <vector>

#include "base/geometry.h"

namespace torvenik {

// Rectangles (root coordinates, device pixels) of the viewable windows whose
// _NET_WM_WINDOW_TYPE includes _NET_WM_WINDOW_TYPE_DOCK: panels and taskbars. Found
// through _NET_CLIENT_LIST, or the root window's children when the window manager
// publishes no client list. Empty without an X display.
std::vector<WindowRect> DockRects();

}  // namespace torvenik
