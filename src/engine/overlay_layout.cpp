#include "engine/overlay_layout.h"

#include <algorithm>
#include <cstdlib>

#include "engine/engine_state.h"

namespace torvenik {

namespace {

// Radius of the straight-result circles and margin of the window around the two points.
constexpr int32_t kMarkRadius = 5;
// Half the size of the red dot on the snapshot.
constexpr int32_t kSnapshotDotRadius = 3;
// Space between the hide button and the distance label above which it sits.
constexpr int32_t kButtonGap = 5;

WindowRect Around(Point centre, int32_t radius) {
    return {centre.x - radius, centre.y - radius, 2 * radius, 2 * radius};
}

}  // namespace

Point PlaceNearCursor(Point cursor, PixelSize window, PixelSize screen) {
    Point at;
    at.x = cursor.x > screen.width - window.width - kReadoutGap
               ? cursor.x - window.width - kReadoutGap
               : cursor.x + kReadoutGap;
    at.y = cursor.y > screen.height - window.height - kReadoutGap
               ? cursor.y - window.height - kReadoutGap
               : cursor.y + kReadoutGap;
    return at;
}

Point PlaceForCapture(Point cursor, PixelSize window, PixelSize screen) {
    Point at;
    at.x =
        cursor.x > screen.width - window.width ? cursor.x - window.width : cursor.x + kReadoutGap;
    at.y = cursor.y > screen.height - window.height ? cursor.y - window.height - 10
                                                    : cursor.y + kReadoutGap;
    return at;
}

ReadoutDisplay ChooseReadoutDisplay(const ReadoutInputs& in) {
    const bool overMainWindow = in.mainWindowNormal && in.mainWindowVisible &&
                                in.mainWindowRect.ContainsInclusive(in.cursor);
    if (overMainWindow || in.speedsDialogVisible) return ReadoutDisplay::Hidden;
    if (!in.measuring) return in.pointerPlaceStale ? ReadoutDisplay::Hidden : ReadoutDisplay::Idle;
    return in.paused ? ReadoutDisplay::Paused : ReadoutDisplay::Running;
}

ReadoutLayout LayOutReadout(ReadoutDisplay display, const OverlayControls& c,
                            int32_t snapshotCorner, bool showIdleScale, Point cursor,
                            PixelSize screen) {
    ReadoutLayout out;
    out.display = display;
    out.lengthAt = c.lengthAt;
    out.scaleAt = c.scaleAt;
    switch (display) {
        case ReadoutDisplay::Hidden:
            out.scaleVisible = false;
            return out;  // no placement
        case ReadoutDisplay::Running:
            out.window = c.length;
            out.lengthAt = {0, 0};
            out.lengthVisible = true;
            out.scaleVisible = false;
            break;
        case ReadoutDisplay::Paused:
            out.window = {c.image.width + c.scale.width, c.image.height};
            out.imageAt = {0, 0};
            out.imageVisible = true;
            if (SnapshotNearBottom(snapshotCorner)) {
                out.lengthAt = {0, 0};
                out.scaleAt = {c.image.width, out.window.height - c.scale.height};
            } else if (SnapshotAwayFromBottom(snapshotCorner)) {
                out.lengthAt = {0, out.window.height - c.length.height};
                out.scaleAt = {c.image.width, 0};
            }
            out.lengthVisible = true;
            out.scaleVisible = true;
            out.transparent = false;  // the snapshot and the strip beside it are opaque
            break;
        case ReadoutDisplay::Idle:
            out.window = c.scale;
            out.scaleAt = {0, 0};
            if (showIdleScale) out.scaleVisible = true;
            break;
    }
    out.windowAt = PlaceNearCursor(cursor, out.window, screen);
    return out;
}

SnapshotGeometry SnapshotAround(Point cursor, PixelSize lengthLabel) {
    const int32_t width = (lengthLabel.width + 30) * 2;
    const int32_t height = (lengthLabel.height + 50) * 2;
    SnapshotGeometry g;
    g.source = {cursor.x - width / 2, cursor.y - height / 2, width, height};
    g.dot = Around({width / 2, height / 2}, kSnapshotDotRadius);
    return g;
}

FirstPointLayout LayOutFirstPoint(Point p, PixelSize labelInk) {
    const int32_t disc = 2 * kMarkRadius;
    FirstPointLayout l;
    l.window = {p.x - kMarkRadius, p.y - kMarkRadius, std::max(disc, labelInk.width),
                disc + std::max(disc, labelInk.height)};
    l.disc = {0, 0, 2 * kMarkRadius, 2 * kMarkRadius};
    l.lengthAt = {0, 2 * kMarkRadius};
    return l;
}

StraightResultLayout LayOutStraightResult(Point a, Point b, PixelSize label, PixelSize button,
                                          PixelSize screen) {
    WindowRect w;
    w.left = std::min(a.x, b.x) - kMarkRadius;
    w.width = std::abs(a.x - b.x) + 2 * kMarkRadius;
    w.width = std::max(w.width, label.width + button.width);
    if (w.left + w.width > screen.width) w.left = screen.width - w.width;

    w.top = std::min(a.y, b.y) - kMarkRadius;
    w.height = std::abs(a.y - b.y) + 2 * kMarkRadius;
    w.height = std::max(w.height, (label.height + button.height) * 2);
    if (w.top + w.height > screen.height) w.top = screen.height - w.height;

    StraightResultLayout l;
    l.window = w;
    l.lengthAt = {(w.width - label.width) / 2, (w.height - label.height) / 2};
    l.buttonAt = {l.lengthAt.x, l.lengthAt.y - button.height - kButtonGap};
    l.lineFrom = {a.x - w.left, a.y - w.top};
    l.lineTo = {b.x - w.left, b.y - w.top};
    l.circleA = Around(l.lineFrom, kMarkRadius);
    l.circleB = Around(l.lineTo, kMarkRadius);
    return l;
}

}  // namespace torvenik
