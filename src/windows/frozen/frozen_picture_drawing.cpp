/*
 * Keeps the red road, line and marks as rectangles in device pixels of the X screen and emits
 * Changed with the bounds of what changed, including what was removed. Windows repaint only that
 * area, and Paint draws only what meets it.
 */
#include "windows/frozen/frozen_picture_drawing.h"

#include <QPainter>

#include "windows/design_colours.h"

namespace torvenik {

namespace {

QRect ToQRect(const WindowRect& r) {
    return {r.left, r.top, r.width, r.height};
}

// The area the runs or discs cover.
QRect Bounds(const std::vector<WindowRect>& rects) {
    // A null rectangle joined with another gives that other, so an empty list yields a null
    // rectangle.
    QRect bounds;
    for (const WindowRect& r : rects) bounds |= ToQRect(r);
    return bounds;
}

}  // namespace

void FrozenPictureDrawing::AddRoad(const std::vector<WindowRect>& runs) {
    if (runs.empty()) return;
    // The road accumulates, so only the new runs' area needs repainting.
    road_.insert(road_.end(), runs.begin(), runs.end());
    emit Changed(Bounds(runs));
}

bool FrozenPictureDrawing::ClearRoad() {
    if (road_.empty()) return false;
    const QRect was = Bounds(road_);
    road_.clear();
    emit Changed(was);
    return true;
}

void FrozenPictureDrawing::SetLine(const std::vector<WindowRect>& runs) {
    // The old bounds are included so that removed runs get erased. If both the old and the new
    // lists are empty, there is nothing to repaint.
    if (runs.empty() && line_.empty()) return;
    const QRect was = Bounds(line_);
    line_ = runs;
    emit Changed(was | Bounds(line_));
}

void FrozenPictureDrawing::SetMarks(const std::vector<WindowRect>& discs) {
    if (discs.empty() && marks_.empty()) return;
    const QRect was = Bounds(marks_);
    marks_ = discs;
    emit Changed(was | Bounds(marks_));
}

void FrozenPictureDrawing::Paint(QPainter& painter, Point origin, const QRect& area) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // With origin (1920,0), a run at (2000,10) lands at (80,10) on that monitor.
    painter.translate(-origin.x, -origin.y);
    for (const std::vector<WindowRect>* runs : {&road_, &line_}) {
        for (const WindowRect& run : *runs) {
            const QRect r = ToQRect(run);
            if (r.intersects(area)) painter.fillRect(r, kRed);
        }
    }
    // Without a pen, each disc fills exactly its rectangle rather than growing by the outline.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kRed);
    // The overlay's own disc, drawn the same way.
    for (const WindowRect& disc : marks_)
        if (ToQRect(disc).intersects(area)) painter.drawEllipse(ToQRect(disc));
    painter.restore();
}

}  // namespace torvenik
