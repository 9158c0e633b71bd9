#pragma once
// Colours the windows' design shares.
#include <QColor>

namespace torvenik {

// Headings, captions, buttons and the overlay's marks.
inline const QColor kRed(255, 0, 0);

// The route sheet's length cells: the armed row (the next Shift measures into it) and the
// row a suspended selection remembers (F2 or a click arms it again).
inline const QColor kArmedYellow(255, 255, 0);
inline const QColor kSuspendedOlive(128, 128, 0);

}  // namespace torvenik
