#pragma once
// Design styles of the windows' controls: text colour, font size and weight, and the face
// of the desktop's user-interface font.
class QColor;
class QString;
class QWidget;

namespace torvenik {

// Colour of the text of labels, group captions, radio items and buttons.
void SetTextColour(QWidget* widget, const QColor& colour);

// The control's font at `pixels` pixels, bold or not; the face stays.
void SetFontPixels(QWidget* widget, int pixels, bool bold);

// The face of the desktop's user-interface font (the system title font Qt's platform
// theme reports, fontconfig's "Sans" without a desktop environment).
QString DesktopFontFace();

// Gives `window` and every control and label in it the face `face`, keeping each one's
// size, weight, style and colour. Japanese text falls back to IPAPGothic, so it shows as
// glyphs whatever Latin face the desktop uses. The menu bar and its menus keep the
// system's fonts. Pending events are processed between the controls (the windows already
// on screen keep painting), so it must only run where re-entry is harmless.
void ApplyFontFace(QWidget* window, const QString& face);

// How long a hint (tool tip) stays up in `window` and all its controls.
void SetHintHidePause(QWidget* window, int milliseconds);

}  // namespace torvenik
