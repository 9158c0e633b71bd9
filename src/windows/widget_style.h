#pragma once
// Design styles of the windows' controls: text colour and font size and weight.
class QColor;
class QWidget;

namespace torvenik {

// Colour of the text of labels, group captions, radio items and buttons.
void SetTextColour(QWidget* widget, const QColor& colour);

// The control's font at `pixels` pixels, bold or not; the face stays.
void SetFontPixels(QWidget* widget, int pixels, bool bold);

}  // namespace torvenik
