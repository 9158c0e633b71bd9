#pragma once
#include <QImage>

#include "base/geometry.h"

namespace torvenik {

// A copy of the screen rectangle (x, y, w, h) in device pixels of the whole X screen
// (BitBlt from the screen), whatever Qt's scale factor. Only the part inside `within`
// (the monitor under the pointer) is copied; the rest stays black, because the X screen
// holds pixels there that no monitor shows (beside a shorter monitor) or that belong to
// another monitor. Null when w or h is not positive.
QImage GrabScreenRect(int x, int y, int w, int h, const WindowRect& within);
// The same within the whole X screen.
QImage GrabScreenRect(int x, int y, int w, int h);

}  // namespace torvenik
