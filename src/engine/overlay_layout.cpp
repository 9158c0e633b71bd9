/*
 * Works out where the overlay window and its pieces go, using only points and pixel sizes; nothing
 * here draws or moves a window. ChooseReadoutDisplay picks one of four displays from the window
 * and measurement flags. LayOutReadout turns that choice and the controls' current sizes into
 * visibilities, positions and a window rectangle, placed by PlaceNearCursor. MarkSizesAt scales
 * the red marks to the device pixel ratio, and its result feeds SnapshotAround, LayOutFirstPoint
 * and LayOutStraightResult, all of which use Around to turn a centre and a radius into a bounding
 * box.
 */
#include "engine/overlay_layout.h"

#include <algorithm>
#include <cstdlib>

#include "engine/engine_state.h"

namespace torvenik {

namespace {

// Space between the hide button and the distance label above which it sits.
constexpr int32_t kButtonGap = 5;

// A square with the centre in its middle: centre (100, 50) with radius 5 gives {95, 45, 10, 10}.
WindowRect Around(Point centre, int32_t radius) {
    return {centre.x - radius, centre.y - radius, 2 * radius, 2 * radius};
}

}  // namespace

Point PlaceNearCursor(Point cursor, PixelSize window, PixelSize screen) {
    Point at;
    // The flip starts once the window plus the gap would pass the right edge: with screen width
    // 1920 and window width 200, cursor x 1700 is over 1690 and gives 1700 - 200 - 30 = 1470,
    // while cursor x 1600 gives 1630.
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
    // The threshold leaves out the gap, and a flipped x sits flush against the cursor: with screen
    // height 1080 and a window 20 high, cursor y 1070 is over 1060 and gives y 1040.
    at.x =
        cursor.x > screen.width - window.width ? cursor.x - window.width : cursor.x + kReadoutGap;
    at.y = cursor.y > screen.height - window.height ? cursor.y - window.height - 10
                                                    : cursor.y + kReadoutGap;
    return at;
}

ReadoutDisplay ChooseReadoutDisplay(const ReadoutInputs& in) {
    const bool overMainWindow = in.mainWindowNormal && in.mainWindowVisible &&
                                in.mainWindowRect.ContainsInclusive(in.cursor);
    // The hiding conditions are checked first, so they win over every measurement state.
    if (overMainWindow || in.speedsDialogVisible) return ReadoutDisplay::Hidden;
    // A stale pointer hides only the idle display; a running or paused measurement still shows.
    if (!in.measuring) return in.pointerPlaceStale ? ReadoutDisplay::Hidden : ReadoutDisplay::Idle;
    return in.paused ? ReadoutDisplay::Paused : ReadoutDisplay::Running;
}

ReadoutLayout LayOutReadout(ReadoutDisplay display, const OverlayControls& c,
                            int32_t snapshotCorner, bool showIdleScale, Point cursor,
                            PixelSize screen) {
    // Label positions start from the controls' current ones, so a case that sets none leaves them
    // where they are.
    ReadoutLayout out;
    out.display = display;
    out.lengthAt = c.lengthAt;
    out.scaleAt = c.scaleAt;
    switch (display) {
        case ReadoutDisplay::Hidden:
            out.scaleVisible = false;
            // The window size and windowAt keep their defaults here.
            return out;  // no placement
        case ReadoutDisplay::Running:
            out.window = c.length;
            out.lengthAt = {0, 0};
            out.lengthVisible = true;
            out.scaleVisible = false;
            break;
        case ReadoutDisplay::Paused:
            // The snapshot comes first and the scale strip sits to its right: an image of 300x200
            // with a scale label of 80x20 gives a 380x200 window, and near the bottom the scale
            // label goes to (300, 180).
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
            // When showIdleScale is false, scaleVisible stays empty and the label keeps whatever
            // visibility it had.
            if (showIdleScale) out.scaleVisible = true;
            break;
    }
    // Placement uses the size of the chosen display, so the wider paused window flips away from an
    // edge sooner than the idle scale label.
    out.windowAt = PlaceNearCursor(cursor, out.window, screen);
    return out;
}

MarkSizes MarkSizesAt(double deviceRatio) {
    const MarkSizes design;
    // Ratios at or below 1 use 1, so the marks never shrink below the design sizes.
    const double ratio = deviceRatio > 1 ? deviceRatio : 1;
    // Halves round up: at 1.5 the 10 px disc becomes 16, the 1 px line 2.
    const auto scaled = [ratio](int32_t pixels) {
        return static_cast<int32_t>(pixels * ratio + 0.5);
    };
    return {scaled(design.radius), scaled(design.line), scaled(design.dotRadius)};
}

SnapshotGeometry SnapshotAround(Point cursor, PixelSize lengthLabel, const MarkSizes& marks) {
    // A length label of 60x15 gives a 180x130 source whose left edge is at cursor.x - 90 and whose
    // dot is centred at (90, 65). Nothing clamps the source to the screen.
    const int32_t width = (lengthLabel.width + 30) * 2;
    const int32_t height = (lengthLabel.height + 50) * 2;
    SnapshotGeometry g;
    g.source = {cursor.x - width / 2, cursor.y - height / 2, width, height};
    g.dot = Around({width / 2, height / 2}, marks.dotRadius);
    return g;
}

FirstPointLayout LayOutFirstPoint(Point p, const MarkSizes& marks) {
    FirstPointLayout l;
    // The window is the disc's bounding box in screen coordinates, and the disc fills it from the
    // origin.
    l.window = Around(p, marks.radius);
    l.disc = {0, 0, 2 * marks.radius, 2 * marks.radius};
    return l;
}

StraightResultLayout LayOutStraightResult(Point a, Point b, PixelSize label, PixelSize button,
                                          PixelSize screen, const MarkSizes& marks) {
    const int32_t radius = marks.radius;
    WindowRect w;
    w.left = std::min(a.x, b.x) - radius;
    w.width = std::abs(a.x - b.x) + 2 * radius;
    // The radius margin keeps both circles inside the window, and the minimum leaves room for the
    // label beside the button.
    w.width = std::max(w.width, label.width + button.width);
    // The window is moved left so that it ends at the right edge; its left edge is not held at 0.
    if (w.left + w.width > screen.width) w.left = screen.width - w.width;

    w.top = std::min(a.y, b.y) - radius;
    w.height = std::abs(a.y - b.y) + 2 * radius;
    w.height = std::max(w.height, (label.height + button.height) * 2);
    if (w.top + w.height > screen.height) w.top = screen.height - w.height;

    StraightResultLayout l;
    l.window = w;
    // A 200x100 window with a 60x20 label puts the label at (70, 40); a button 20 high then goes
    // to (70, 40 - 20 - 5) = (70, 15).
    l.lengthAt = {(w.width - label.width) / 2, (w.height - label.height) / 2};
    l.buttonAt = {l.lengthAt.x, l.lengthAt.y - button.height - kButtonGap};
    // The points are translated after the edge shift, so the line and circles follow the window
    // when it moves.
    l.lineFrom = {a.x - w.left, a.y - w.top};
    l.lineTo = {b.x - w.left, b.y - w.top};
    l.circleA = Around(l.lineFrom, radius);
    l.circleB = Around(l.lineTo, radius);
    return l;
}

}  // namespace torvenik
