#include "platform/x11/screen_grab.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstring>

#include "platform/x11/screens.h"
#include "platform/x11/x11_display.h"

// clang-format off
// X11 headers last: their macros (None, Bool, Status) break Qt headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

namespace torvenik {
namespace {

// The root window's pixels as the server holds them, in device pixels. Null when the
// server's format is not the common 32-bit true colour (then Qt's grab is used).
QImage ReadRoot(const QRect& part) {
    Display* d = x11::DisplayConnection();
    if (!d) return QImage();
    x11::ErrorTrap trap(d);
    // The root window's own image leaves out windows of another depth (Qt's may be 32-bit):
    // the screen is first copied with its inferiors, as they are shown, into a pixmap.
    const Window root = DefaultRootWindow(d);
    const auto w = static_cast<unsigned>(part.width()), h = static_cast<unsigned>(part.height());
    const Pixmap copy =
        XCreatePixmap(d, root, w, h, static_cast<unsigned>(DefaultDepth(d, DefaultScreen(d))));
    XGCValues values{};
    values.subwindow_mode = IncludeInferiors;
    const GC gc = XCreateGC(d, copy, GCSubwindowMode, &values);
    XCopyArea(d, root, copy, gc, part.x(), part.y(), w, h, 0, 0);
    XImage* image = XGetImage(d, copy, 0, 0, w, h, AllPlanes, ZPixmap);
    XFreeGC(d, gc);
    XFreePixmap(d, copy);
    if (trap.Failed() || !image) {
        if (image) XDestroyImage(image);
        return QImage();
    }
    // A pixmap's image carries no colour masks (a pixmap has no visual): its pixels are in
    // the screen's default visual, whose masks say where the colours are.
    const Visual* visual = DefaultVisual(d, DefaultScreen(d));
    const unsigned long red = image->red_mask ? image->red_mask : visual->red_mask;
    const unsigned long green = image->green_mask ? image->green_mask : visual->green_mask;
    const unsigned long blue = image->blue_mask ? image->blue_mask : visual->blue_mask;
    QImage out;
    if (image->bits_per_pixel == 32 && image->byte_order == LSBFirst && red == 0xff0000 &&
        green == 0xff00 && blue == 0xff) {
        out = QImage(part.size(), QImage::Format_RGB32);
        for (int y = 0; y < part.height(); ++y)
            std::memcpy(out.scanLine(y),
                        image->data + static_cast<ptrdiff_t>(y) * image->bytes_per_line,
                        static_cast<size_t>(part.width()) * 4);
    }
    XDestroyImage(image);
    return out;
}

// Qt's grab takes logical pixels: the part is rounded out to whole logical pixels and drawn
// back into its device size, which at a scale above 1 can drop single pixels.
QImage GrabThroughQt(const QRect& part) {
    QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen) return QImage();
    const ScreenScale s = QtScreenScaleAt({part.x(), part.y()});
    const QPixmap grabbed = screen->grabWindow(0, LogicalFromDevice(part.x(), s.origin.x, s.ratio),
                                               LogicalFromDevice(part.y(), s.origin.y, s.ratio),
                                               LogicalLength(part.width(), s.ratio),
                                               LogicalLength(part.height(), s.ratio));
    QImage picture = grabbed.toImage();
    picture.setDevicePixelRatio(1.0);
    return picture;
}

}  // namespace

QImage CopyScreenRectWith(int x, int y, int w, int h, const WindowRect& within,
                          const std::function<QImage(const QRect& part)>& read) {
    if (w <= 0 || h <= 0) return QImage();
    QImage out(w, h, QImage::Format_RGB32);
    out.fill(Qt::black);
    const WindowRect desk = DesktopRect();
    const QRect part = QRect(x, y, w, h) &
                       QRect(within.left, within.top, within.width, within.height) &
                       QRect(desk.left, desk.top, desk.width, desk.height);
    if (part.isEmpty()) return out;
    const QImage picture = read(part);
    if (picture.isNull()) {
        std::fprintf(stderr,
                     "torvenik: the screen could not be copied; the snapshot stays black\n");
        return out;
    }
    QPainter painter(&out);
    painter.drawImage(QRect(part.topLeft() - QPoint(x, y), part.size()), picture);
    return out;
}

QImage CopyPictureRect(const QImage& desktop, Point origin, int x, int y, int w, int h,
                       const WindowRect& within) {
    if (w <= 0 || h <= 0) return QImage();
    QImage out(w, h, QImage::Format_RGB32);
    out.fill(Qt::black);
    const QRect part = QRect(x, y, w, h) &
                       QRect(within.left, within.top, within.width, within.height) &
                       QRect(QPoint(origin.x, origin.y), desktop.size());
    if (part.isEmpty()) return out;
    QPainter painter(&out);
    painter.drawImage(QRect(part.topLeft() - QPoint(x, y), part.size()),
                      desktop.copy(part.translated(-origin.x, -origin.y)));
    return out;
}

QImage GrabScreenRect(int x, int y, int w, int h, const WindowRect& within) {
    return CopyScreenRectWith(x, y, w, h, within, [](const QRect& part) {
        QImage picture = ReadRoot(part);
        if (picture.isNull()) picture = GrabThroughQt(part);
        return picture;
    });
}

QImage GrabScreenRect(int x, int y, int w, int h) {
    return GrabScreenRect(x, y, w, h, DesktopRect());
}

}  // namespace torvenik
