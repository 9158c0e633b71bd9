#pragma once
#include <vector>

#include "base/geometry.h"
#include "platform/x11/device_pixels.h"

class QWidget;

namespace torvenik {

// The monitors of the X screen in device pixels: RandR's monitors; Xinerama's heads where
// RandR reports a single one (Xephyr, some remote desktops); else the whole X screen.
// Read from the server at most once a second.
std::vector<WindowRect> MonitorRects();

// The monitor under `cursor` (the nearest one when the point lies in no monitor).
// Screen.Width and Screen.Height are its width and height; placement flips at its edges.
WindowRect ScreenRectAt(Point cursor);

// The whole X screen (the root window), in device pixels.
WindowRect DesktopRect();

// How Qt scales the screen that holds the device point (ratio 1 without Qt screens).
ScreenScale QtScreenScaleAt(Point device);

// The device pixel of a logical position of the whole desktop (a pointer event's global
// position), through the Qt screen that holds it.
Point DevicePointFromLogical(double x, double y);

// A top-level window's frame (decorations included) in device pixels.
WindowRect DeviceFrameRect(const QWidget* window);

}  // namespace torvenik
