#pragma once
// The running straight length beside the pointer while a straight distance waits for its
// second point: a small label in the readout's colours and font, placed like the running
// readout (flipped near the screen's right and bottom edges). It takes neither the focus
// nor any input, so a click through it still reaches the map.
#include <QLabel>

#include "engine/overlay_layout.h"

namespace torvenik {

class PointerLabel : public QLabel {
    Q_OBJECT
  public:
    explicit PointerLabel(QWidget* parent = nullptr);
    // Shows `text` beside `cursor` (device pixels); screenEdges are the right and bottom
    // edges of the pointer's screen.
    void ShowAt(const QString& text, Point cursor, PixelSize screenEdges);
    // Where it was last placed, in device pixels.
    WindowRect DevicePlacement() const { return placed_; }

  private:
    WindowRect placed_;
};

}  // namespace torvenik
