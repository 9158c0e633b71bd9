#pragma once
#include <QImage>
#include <QRect>
#include <functional>

#include "base/geometry.h"

namespace torvenik {

// A copy of the screen rectangle (x, y, w, h) in device pixels of the whole X screen
// (BitBlt from the screen), whatever Qt's scale factor. Only the part inside `within`
// (the monitor under the pointer) is copied; the rest stays black, because the X screen
// holds pixels there that no monitor shows (beside a shorter monitor) or that belong to
// another monitor. Null when w or h is not positive.
QImage GrabScreenRect(int x, int y, int w, int h, const WindowRect& within);
// The same with the pixels read by `read`, which is given the part of the rectangle inside
// `within` and the X screen (never empty) and returns its pixels, null when it cannot.
QImage CopyScreenRectWith(int x, int y, int w, int h, const WindowRect& within,
                          const std::function<QImage(const QRect& part)>& read);
// The same within the whole X screen.
QImage GrabScreenRect(int x, int y, int w, int h);
// The same cut from `desktop`, a picture of the whole desktop whose pixel (0, 0) lies at
// `origin` (the frozen picture): black outside it and outside `within`.
QImage CopyPictureRect(const QImage& desktop, Point origin, int x, int y, int w, int h,
                       const WindowRect& within);

}  // namespace torvenik
