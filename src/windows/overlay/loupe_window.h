#pragma once
// The loupe beside the pointer while a point is about to be placed: the screen's pixels
// around the hot spot, each drawn as a square of kLoupeZoom device pixels, a red cross-hair
// framing the exact pixel the point will take, and below them the offset from the last
// point. Drawn in device pixels at any scale factor; it takes neither the focus nor any
// input, and stands off the hot spot (engine/loupe.h).
#include <QFont>
#include <QImage>
#include <QWidget>
#include <optional>

#include "base/geometry.h"

namespace torvenik {

class LoupeWindow : public QWidget {
    Q_OBJECT
  public:
    LoupeWindow();
    // `pixels` is the kLoupeSpan square read around `hotSpot` (null: unreadable, drawn
    // black); `monitor` is the pointer's monitor, device pixels of the X screen.
    void ShowAt(const QImage& pixels, Point hotSpot, std::optional<Point> lastPoint,
                const WindowRect& monitor);
    // Where it was last placed, in device pixels, and what it drew there.
    WindowRect DevicePlacement() const { return placed_; }
    const QImage& Drawn() const { return drawn_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage drawn_;  // device pixels, its device pixel ratio set
    WindowRect placed_;
    QFont font_;  // the offset's font, in device pixels of fontRatio_
    double fontRatio_ = 0;
};

// The text under the magnified pixels: the offset from the last point ("+12, -3 pixel"),
// or that this is the first point.
QString LoupeOffsetText(Point hotSpot, std::optional<Point> lastPoint);

}  // namespace torvenik
