#pragma once
// Design styles of the windows' controls: text colour, font size and weight, and the face
// of the desktop's user-interface font.
#include <QRect>
#include <QStringList>

class QColor;
class QFileDialog;
class QFont;
class QString;
class QWidget;

namespace torvenik {

// Colour of the text of labels, group captions, radio items and buttons.
void SetTextColour(QWidget* widget, const QColor& colour);

// The control's font at `pixels` pixels, bold or not; the face stays.
void SetFontPixels(QWidget* widget, int pixels, bool bold);

// The face of the desktop's user-interface font (the system title font Qt's platform
// theme reports, fontconfig's "Sans" without a desktop environment); empty when the theme
// names a face that is not installed.
QString DesktopFontFace();

// Gives `window` and every control and label in it the face `face`, keeping each one's
// size, weight, style and colour. Japanese text falls back to IPAPGothic, so it shows as
// glyphs whatever Latin face the desktop uses; an empty `face` leaves IPAPGothic alone. The menu
// bar and its menus keep the system's fonts. Pending events are processed between the controls (the
// windows already on screen keep painting), so it must only run where re-entry is harmless.
void ApplyFontFace(QWidget* window, const QString& face);

// Where the desktop's font needs more room than a control's design rectangle gives, the
// text still shows whole: a label grows to the right and about its middle, keeping a pixel
// of blank around its text (it frames nothing else, and its text stays level with what it
// labels), a button, radio item or list draws its text narrower and, if need be, smaller
// (its neighbours stand where the design puts them). Runs over `window` and every
// control in it once their faces are settled.
void FitTextsToControls(QWidget* window);

// The room a control gives its text (its content rectangle, as its style lays it out)
// and the texts it shows there; an empty list for controls without such text.
struct TextRoom {
    QRect room;
    QStringList texts;
    bool wraps = false;  // a word-wrapped label: its lines must fit the room's height
};
TextRoom TextRoomOf(const QWidget* control);

// Whether every text fits its room in `font`: the advance width across, the inked height
// down (the line spacing of some faces is taller than any glyph they draw).
bool TextsFit(const QFont& font, const TextRoom& room);

// Qt's own file dialog lists a folder's size, type and date columns as wide as their
// texts are in the user's font (Qt sizes them for its default one), the name column taking
// the rest of the width. Call before the dialog is shown.
void FitFileDialogColumns(QFileDialog& dialog);

// How long a hint (tool tip) stays up in `window` and all its controls.
void SetHintHidePause(QWidget* window, int milliseconds);

}  // namespace torvenik
