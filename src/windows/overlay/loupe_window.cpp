#include "windows/overlay/loupe_window.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "engine/loupe.h"
#include "platform/x11/window_ops.h"

namespace torvenik {
namespace {

// Device pixels of the black frame around the magnified pixels.
constexpr int kFrame = 2;
// The offset's text: logical pixels, scaled to device pixels with the screen.
constexpr int kTextPixels = 12;
const QColor kCrossHair(255, 0, 0);
const QColor kText(255, 255, 0);

QString Signed(int v) {
    return v > 0 ? QStringLiteral("+%1").arg(v) : QString::number(v);
}

}  // namespace

QString LoupeOffsetText(Point hotSpot, std::optional<Point> lastPoint) {
    if (!lastPoint) return QStringLiteral("最初の点");
    return QStringLiteral("%1, %2 pixel")
        .arg(Signed(hotSpot.x - lastPoint->x), Signed(hotSpot.y - lastPoint->y));
}

LoupeWindow::LoupeWindow()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::WindowTransparentForInput) {
    setObjectName(QStringLiteral("Loupe"));
    setWindowTitle(QStringLiteral("Torvenik loupe"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void LoupeWindow::ShowAt(const QImage& pixels, Point hotSpot, std::optional<Point> lastPoint,
                         const WindowRect& monitor) {
    const double ratio = devicePixelRatioF();
    const int magnified = kLoupeSpan * kLoupeZoom;
    QFont font = this->font();
    font.setPixelSize(static_cast<int>(std::lround(kTextPixels * ratio)));
    const QFontMetrics metrics(font);
    const int textBand = metrics.height() + 2 * kFrame;
    const int width = magnified + 2 * kFrame;
    const int height = magnified + 2 * kFrame + textBand;

    // Drawn in device pixels: the painter works on the picture before it gets its ratio.
    QImage drawn(width, height, QImage::Format_RGB32);
    drawn.fill(Qt::black);
    QPainter p(&drawn);
    const QImage source = pixels.isNull() ? QImage() : pixels.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < kLoupeSpan; ++y) {
        for (int x = 0; x < kLoupeSpan; ++x) {
            const bool inside = x < source.width() && y < source.height();
            const QRgb colour = inside ? source.pixel(x, y) : qRgb(0, 0, 0);
            p.fillRect(kFrame + x * kLoupeZoom, kFrame + y * kLoupeZoom, kLoupeZoom, kLoupeZoom,
                       QColor(colour));
        }
    }
    // The cross-hair: a frame just outside the hot spot's square, which keeps its own
    // colour, and hairs from it to the edges.
    const int mid = kLoupeSpan / 2;
    const int left = kFrame + mid * kLoupeZoom;
    const int top = kFrame + mid * kLoupeZoom;
    p.setPen(QPen(kCrossHair, 1));
    p.drawRect(left - 1, top - 1, kLoupeZoom + 1, kLoupeZoom + 1);
    const int centre = kLoupeZoom / 2;
    p.drawLine(kFrame, top + centre, left - 2, top + centre);
    p.drawLine(left + kLoupeZoom + 1, top + centre, kFrame + magnified - 1, top + centre);
    p.drawLine(left + centre, kFrame, left + centre, top - 2);
    p.drawLine(left + centre, top + kLoupeZoom + 1, left + centre, kFrame + magnified - 1);
    p.setFont(font);
    p.setPen(kText);
    p.drawText(QRect(kFrame, magnified + 2 * kFrame, magnified, textBand - kFrame), Qt::AlignCenter,
               LoupeOffsetText(hotSpot, lastPoint));
    p.end();
    drawn.setDevicePixelRatio(ratio);
    drawn_ = drawn;

    const Point at = PlaceLoupe(hotSpot, {width, height}, monitor);
    placed_ = {at.x, at.y, width, height};
    PlaceInDevicePixels(this, placed_);
    if (!isVisible()) show();
    SetStayOnTop(this, true);
    update();
}

void LoupeWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(QPointF(0, 0), drawn_);
}

}  // namespace torvenik
