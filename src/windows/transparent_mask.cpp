#include "windows/transparent_mask.h"

#include <QRegion>
#include <QWidget>

#include "platform/x11/window_ops.h"

namespace torvenik {

QBitmap MaskFromNonBlack(const QImage& image) {
    if (image.isNull()) return QBitmap();
    // Non-premultiplied, so a pixel's colour can be read whatever its alpha.
    const QImage src = image.convertToFormat(QImage::Format_ARGB32);
    QImage bits(src.size(), QImage::Format_MonoLSB);
    // Index 0 is color0 (white: see-through), index 1 color1 (black: shown).
    bits.setColorCount(2);
    bits.setColor(0, qRgb(255, 255, 255));
    bits.setColor(1, qRgb(0, 0, 0));
    bits.fill(0);
    for (int y = 0; y < src.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        uchar* out = bits.scanLine(y);
        for (int x = 0; x < src.width(); ++x)
            if ((in[x] & 0x00ffffffu) != 0) out[x >> 3] |= static_cast<uchar>(1u << (x & 7));
    }
    return QBitmap::fromImage(bits);
}

void ApplyBlackTransparency(QWidget* window) {
    if (!window) return;
    // Rendered in device pixels: the shape is as fine as the screen.
    const qreal ratio = window->devicePixelRatioF();
    QImage rendered(qRound(window->width() * ratio), qRound(window->height() * ratio),
                    QImage::Format_RGB32);
    rendered.setDevicePixelRatio(ratio);
    rendered.fill(Qt::black);
    window->render(&rendered, QPoint(), QRegion(),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
    rendered.setDevicePixelRatio(1.0);
    const QRegion device(MaskFromNonBlack(rendered));
    if (ratio != 1.0) {
        window->clearMask();  // Qt's own logical mask would come back over ours
        if (SetShapeInDevicePixels(window, &device)) return;
    }
    QRegion shown = ratio == 1.0
                        ? device
                        : QRegion(MaskFromNonBlack(rendered.scaled(
                              window->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    // Qt takes an empty mask for "no mask" (all opaque); a region outside the window
    // shows nothing instead.
    if (shown.isEmpty()) shown = QRegion(-1, -1, 1, 1);
    window->setMask(shown);
}

void ClearBlackTransparency(QWidget* window) {
    if (!window) return;
    window->clearMask();
    if (window->devicePixelRatioF() != 1.0) SetShapeInDevicePixels(window, nullptr);
}

}  // namespace torvenik
