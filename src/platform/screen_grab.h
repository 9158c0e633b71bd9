#pragma once
#include <QImage>

namespace torvenik {

// A copy of the screen rectangle (x, y, w, h) in device pixels of the whole desktop
// (BitBlt from the screen). Parts outside every screen stay black, so a rectangle near
// an edge still gives a w x h picture with the on-screen part in place. Null when w or h
// is not positive.
QImage GrabScreenRect(int x, int y, int w, int h);

}  // namespace torvenik
