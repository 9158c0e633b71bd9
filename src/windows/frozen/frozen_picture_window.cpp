#include "windows/frozen/frozen_picture_window.h"

#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

#include "platform/x11/system_cursor.h"
#include "platform/x11/window_ops.h"
#include "windows/frozen/frozen_picture_drawing.h"

namespace torvenik {

FrozenPictureWindow::FrozenPictureWindow(const QImage& part, const WindowRect& monitor,
                                         const FrozenPictureDrawing* drawing)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      part_(part),
      monitor_(monitor),
      drawing_(drawing) {
    setObjectName(QStringLiteral("FrozenPicture"));
    setWindowTitle(QStringLiteral("画面を固定して測定－Torvenik"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Every motion counts, not only drags: the engine samples the pointer's path.
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);
}

void FrozenPictureWindow::ShowOnMonitor(bool focus) {
    // The monitor's rectangle first, so that the window manager makes the window full
    // screen on this monitor.
    PlaceInDevicePixels(this, monitor_);
    showFullScreen();
    // Qt's arrow first, so that Qt, which sets a cursor again only for another shape,
    // leaves the arrow that the direction pointers replace in its place.
    windowHandle()->setCursor(Qt::ArrowCursor);
    ShowSystemArrow(NativeWindowId(this));
    raise();
    if (focus) {
        activateWindow();
        ForceForeground(static_cast<QWidget*>(this));
    }
}

void FrozenPictureWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    QImage shown = part_;
    const double ratio = devicePixelRatioF();
    shown.setDevicePixelRatio(ratio);
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(QPointF(0, 0), shown);
    if (drawing_ == nullptr || drawing_->Empty()) return;
    // The drawing is in device pixels, like the picture.
    painter.scale(1.0 / ratio, 1.0 / ratio);
    const QRect exposed =
        QRectF(QRectF(event->rect()).topLeft() * ratio, QRectF(event->rect()).size() * ratio)
            .toAlignedRect()
            .translated(monitor_.left, monitor_.top);
    drawing_->Paint(painter, {monitor_.left, monitor_.top}, exposed);
}

void FrozenPictureWindow::DrawingChanged(const QRect& area) {
    const QRect here = area.translated(-monitor_.left, -monitor_.top) &
                       QRect(0, 0, monitor_.width, monitor_.height);
    if (here.isEmpty()) return;
    const double ratio = devicePixelRatioF();
    // Whole logical pixels that hold every device pixel of the area.
    update(QRectF(QRectF(here).topLeft() / ratio, QRectF(here).size() / ratio)
               .toAlignedRect()
               .adjusted(-1, -1, 1, 1));
}

void FrozenPictureWindow::closeEvent(QCloseEvent* event) {
    if (event->spontaneous()) emit ClosedFromOutside();
    QWidget::closeEvent(event);
}

QImage MonitorPart(const QImage& picture, const WindowRect& monitor) {
    // copy() works in the picture's own pixels and fills what lies outside with zeros,
    // which the window paints over black.
    QImage part = picture.copy(monitor.left, monitor.top, monitor.width, monitor.height);
    part.setDevicePixelRatio(1);
    return part;
}

}  // namespace torvenik
