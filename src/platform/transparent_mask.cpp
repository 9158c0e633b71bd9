#include "platform/transparent_mask.h"

#include <QRegion>
#include <QWidget>
#include <vector>

#include "platform/x11_display.h"

// X11 after Qt: its macros (None, Bool) clash with Qt names.
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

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

namespace {

// The window's X shape set from a region in device pixels, so a mark one device pixel wide
// keeps its own outline at any scale factor (Qt's masks are in logical pixels and would
// show the black around it). False where Qt draws on no X server.
bool SetDeviceShape(QWidget* window, const QRegion* device) {
    if (!x11::QtUsesX11()) return false;
    Display* display = x11::DisplayConnection();
    const auto id = static_cast<::Window>(window->winId());
    if (display == nullptr || id == 0) return false;
    if (device == nullptr) {
        XShapeCombineMask(display, id, ShapeBounding, 0, 0, None, ShapeSet);
    } else {
        std::vector<XRectangle> rects;
        rects.reserve(static_cast<size_t>(device->rectCount()));
        for (const QRect& r : *device) {
            rects.push_back({static_cast<short>(r.x()), static_cast<short>(r.y()),
                             static_cast<unsigned short>(r.width()),
                             static_cast<unsigned short>(r.height())});
        }
        // No rectangle at all is a window that shows nothing, as it should.
        XShapeCombineRectangles(display, id, ShapeBounding, 0, 0, rects.data(),
                                static_cast<int>(rects.size()), ShapeSet, YXBanded);
    }
    XFlush(display);
    return true;
}

}  // namespace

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
        if (SetDeviceShape(window, &device)) return;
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
    if (window->devicePixelRatioF() != 1.0) SetDeviceShape(window, nullptr);
}

}  // namespace torvenik
