#pragma once
#include "base/geometry.h"

namespace torvenik {

// The rectangle, in device pixels, of the screen that holds `cursor`; the primary screen
// when none does. Screen.Width and Screen.Height are its width and height.
// Needs a QGuiApplication; without screens it falls back to the X root window's size.
WindowRect ScreenRectAt(Point cursor);

// The bounding box of all screens, in device pixels (the X root window).
WindowRect DesktopRect();

}  // namespace torvenik
