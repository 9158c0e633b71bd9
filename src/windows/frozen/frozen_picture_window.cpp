#include "windows/frozen/frozen_picture_window.h"

#include <QCloseEvent>
#include <QFont>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QWindow>
#include <algorithm>

#include "platform/x11/system_cursor.h"
#include "platform/x11/window_ops.h"
#include "windows/design_colours.h"
#include "windows/frozen/frozen_picture_drawing.h"

namespace torvenik {

namespace {

// The banner's text, in logical pixels like every text of ours (so it grows with the scale).
constexpr int kBannerFontPixels = 14;

}  // namespace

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
    // The note sits below the banner: it moves when the banner's height changes.
    if (!note_.isEmpty()) update();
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

void FrozenPictureWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    QImage shown = part_;
    const double ratio = devicePixelRatioF();
    shown.setDevicePixelRatio(ratio);
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(QPointF(0, 0), shown);
    PaintNote(painter);
    if (drawing_ == nullptr || drawing_->Empty()) return;
    // The drawing is in device pixels, like the picture.
    painter.scale(1.0 / ratio, 1.0 / ratio);
    const QRect exposed =
        QRectF(QRectF(event->rect()).topLeft() * ratio, QRectF(event->rect()).size() * ratio)
            .toAlignedRect()
            .translated(monitor_.left, monitor_.top);
    drawing_->Paint(painter, {monitor_.left, monitor_.top}, exposed);
}

void FrozenPictureWindow::SetNote(const QString& note) {
    if (note == note_) return;
    note_ = note;
    update();
}

void FrozenPictureWindow::PaintNote(QPainter& painter) const {
    if (note_.isEmpty()) return;
    // Black on white in a red frame, centred at the top: readable over any map.
    constexpr int kMargin = 12, kPadding = 10, kWidest = 560;
    const int width = std::min(kWidest, this->width() - 2 * kMargin - 2 * kPadding);
    const QRect text =
        painter.fontMetrics().boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, note_);
    // Below the banner along the top edge, so that neither hides the other.
    const int top = kMargin + (banner_->isVisibleTo(this) ? banner_->geometry().bottom() + 1 : 0);
    QRect box(0, top, text.width() + 2 * kPadding, text.height() + 2 * kPadding);
    box.moveLeft((this->width() - box.width()) / 2);
    painter.save();
    painter.setPen(QPen(kRed, 2));
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    painter.setPen(Qt::black);
    painter.drawText(box.adjusted(kPadding, kPadding, -kPadding, -kPadding), Qt::TextWordWrap,
                     note_);
    painter.restore();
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
