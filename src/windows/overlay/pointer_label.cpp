/*
 * Shows a frameless, input-transparent label beside the pointer: ShowAt sizes it to its text,
 * converts that size to device pixels, lets PlaceNearCursor pick the spot, and keeps the rectangle
 * that DevicePlacement reports.
 */
#include "windows/overlay/pointer_label.h"

#include "platform/x11/device_pixels.h"
#include "platform/x11/window_ops.h"
#include "windows/overlay/tform2.h"

namespace torvenik {

PointerLabel::PointerLabel(QWidget* parent)
    : QLabel(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus |
                         Qt::WindowTransparentForInput) {
    setObjectName(QStringLiteral("StraightRunningLength"));
    // Its own name, not the overlay's "Torvenik".
    setWindowTitle(QStringLiteral("Torvenik running straight length"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    StyleReadoutLabel(this);
}

void PointerLabel::ShowAt(const QString& text, Point cursor, PixelSize screenEdges) {
    if (this->text() != text) setText(text);
    // Runs on every call, so the size follows the current text and font.
    adjustSize();
    const double ratio = devicePixelRatioF();
    // Converted with the window's ratio, because the cursor and screen edges are in device pixels.
    const PixelSize size{DeviceLength(width(), ratio), DeviceLength(height(), ratio)};
    const Point at = PlaceNearCursor(cursor, size, screenEdges);
    placed_ = {at.x, at.y, size.width, size.height};
    PlaceInDevicePixels(this, placed_);
    if (!isVisible()) show();
    // Raised on every call, not only when it first appears.
    SetStayOnTop(this, true);
}

}  // namespace torvenik
