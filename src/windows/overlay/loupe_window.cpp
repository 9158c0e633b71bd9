#include "windows/overlay/loupe_window.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "engine/loupe.h"
#include "platform/x11/window_ops.h"

namespace torvenik {
namespace {

// Device pixels of the black frame around the magnified pixels.
constexpr int kFrame = 2;
// The offset's text: logical pixels, scaled to device pixels with the screen.
constexpr int kTextPixels = 12;
constexpr int kTextMargin = 4;  // device pixels each side of the text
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
    if (ratio != fontRatio_) {
        fontRatio_ = ratio;
        font_ = this->font();
        font_.setPixelSize(static_cast<int>(std::lround(kTextPixels * ratio)));
    }
    const QFontMetrics metrics(font_);
    const int magnified = kLoupeSpan * kLoupeZoom;
    const QString text = LoupeOffsetText(hotSpot, lastPoint);
    const int textBand = metrics.height() + 2 * kFrame;
    // As wide as the magnified pixels, or as the offset's text where that is wider (large
    // offsets at a large scale), the pixels then in the middle.
    const int inner = std::max(magnified, metrics.horizontalAdvance(text) + 2 * kTextMargin);
    const int width = inner + 2 * kFrame;
    const int height = magnified + 2 * kFrame + textBand;
    const int left0 = kFrame + (inner - magnified) / 2;

    // Drawn in device pixels: the painter works on the picture before it gets its ratio.
    // The square read is drawn kLoupeZoom times larger without smoothing, each screen pixel
    // a square of its own colour; beyond what was read, black.
    QImage square(kLoupeSpan, kLoupeSpan, QImage::Format_RGB32);
    square.fill(Qt::black);
    if (!pixels.isNull()) {
        QImage read = pixels;
        read.setDevicePixelRatio(1);  // one read pixel on one square pixel
        QPainter copy(&square);
        copy.drawImage(QPoint(0, 0), read);
    }
    QImage drawn(width, height, QImage::Format_RGB32);
    drawn.fill(Qt::black);
    QPainter p(&drawn);
    p.drawImage(QRect(left0, kFrame, magnified, magnified), square);
    // The cross-hair: a frame just outside the hot spot's square, which keeps its own
    // colour, and hairs from it to the edges.
    const int mid = kLoupeSpan / 2;
    const int left = left0 + mid * kLoupeZoom;
    const int top = kFrame + mid * kLoupeZoom;
    p.setPen(QPen(kCrossHair, 1));
    p.drawRect(left - 1, top - 1, kLoupeZoom + 1, kLoupeZoom + 1);
    const int centre = kLoupeZoom / 2;
    p.drawLine(left0, top + centre, left - 2, top + centre);
    p.drawLine(left + kLoupeZoom + 1, top + centre, left0 + magnified - 1, top + centre);
    p.drawLine(left + centre, kFrame, left + centre, top - 2);
    p.drawLine(left + centre, top + kLoupeZoom + 1, left + centre, kFrame + magnified - 1);
    p.setFont(font_);
    p.setPen(kText);
    p.drawText(QRect(kFrame, magnified + 2 * kFrame, inner, textBand - kFrame), Qt::AlignCenter,
               text);
    p.end();
    drawn.setDevicePixelRatio(ratio);
    drawn_ = drawn;

    const bool shown = isVisible();
    const Point at = FollowLoupe(hotSpot, {width, height}, monitor,
                                 shown ? std::optional<WindowRect>(placed_) : std::nullopt);
    const WindowRect place{at.x, at.y, width, height};
    if (!shown || !(place == placed_)) {
        placed_ = place;
        PlaceInDevicePixels(this, placed_);
    }
    if (!shown) {
        show();
        SetStayOnTop(this, true);  // raised once as it appears, not on every motion
    }
    update();
}

void LoupeWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(QPointF(0, 0), drawn_);
}

}  // namespace torvenik
