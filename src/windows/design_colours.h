#pragma once
// Colours the windows' design shares.
#include <QColor>

namespace torvenik {

// Headings, captions, buttons and the overlay's marks.
inline const QColor kRed(255, 0, 0);

}  // namespace torvenik
