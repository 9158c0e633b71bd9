#include "platform/screen_grab.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <cmath>

#include "platform/screens.h"

namespace torvenik {

QImage GrabScreenRect(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return QImage();
    QImage out(w, h, QImage::Format_RGB32);
    out.fill(Qt::black);
    QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen) return out;
    // The X server copies garbage (or nothing) outside the root window: grab only the
    // part on the desktop and leave the rest black.
    const WindowRect desk = DesktopRect();
    const QRect part = QRect(x, y, w, h) & QRect(desk.left, desk.top, desk.width, desk.height);
    if (part.isEmpty()) return out;
    // QScreen::grabWindow takes device-independent pixels; with window 0 they are
    // relative to the root window.
    const qreal ratio = screen->devicePixelRatio();
    const auto logical = [ratio](int v) { return static_cast<int>(std::lround(v / ratio)); };
    const QPixmap grabbed = screen->grabWindow(0, logical(part.x()), logical(part.y()),
                                               logical(part.width()), logical(part.height()));
    if (grabbed.isNull()) return out;
    QImage picture = grabbed.toImage();
    picture.setDevicePixelRatio(1.0);
    QPainter painter(&out);
    painter.drawImage(QRect(part.topLeft() - QPoint(x, y), part.size()), picture);
    return out;
}

}  // namespace torvenik
