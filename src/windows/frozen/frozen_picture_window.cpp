#include "windows/frozen/frozen_picture_window.h"

#include <QCloseEvent>
#include <QFont>
#include <QPainter>
#include <QWindow>
#include <algorithm>

#include "platform/x11/system_cursor.h"
#include "platform/x11/window_ops.h"

namespace torvenik {

namespace {

// The banner's text, in logical pixels like every text of ours (so it grows with the scale).
constexpr int kBannerFontPixels = 14;

}  // namespace

FrozenPictureWindow::FrozenPictureWindow(const QImage& part, const WindowRect& monitor)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      part_(part),
      monitor_(monitor) {
    setObjectName(QStringLiteral("FrozenPicture"));
    setWindowTitle(QStringLiteral("画面を固定して測定－Torvenik"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Every motion counts, not only drags: the engine samples the pointer's path.
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);

    banner_ = new QLabel(this);
    banner_->setObjectName(QStringLiteral("FrozenBanner"));
    // Light text on a dark strip reads over any map; clicks and motion pass to the picture.
    banner_->setStyleSheet(
        QStringLiteral("QLabel { color: white; background: rgba(0, 0, 0, 190); padding: 3px 10px;"
                       " border-bottom-left-radius: 4px; border-bottom-right-radius: 4px; }"));
    banner_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = banner_->font();
    font.setPixelSize(kBannerFontPixels);
    font.setBold(true);
    banner_->setFont(font);
    banner_->hide();
}

void FrozenPictureWindow::SetBanner(const QString& text) {
    if (banner_->text() == text && banner_->isVisibleTo(this)) return;
    banner_->setText(text);
    banner_->adjustSize();
    // Centred on the top edge, where a map seldom has what is being measured.
    banner_->move(std::max(0, (width() - banner_->width()) / 2), 0);
    banner_->show();
    banner_->raise();
}

void FrozenPictureWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    banner_->move(std::max(0, (width() - banner_->width()) / 2), 0);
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

void FrozenPictureWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QImage shown = part_;
    shown.setDevicePixelRatio(devicePixelRatioF());
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(QPointF(0, 0), shown);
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
