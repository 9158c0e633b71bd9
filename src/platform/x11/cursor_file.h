#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <optional>

namespace torvenik {

// The first picture of a Windows cursor (.cur) or icon (.ico) file.
struct CursorFile {
    QImage picture;  // Format_ARGB32_Premultiplied
    QPoint hotSpot;  // inside the picture
};

// Reads the file with Qt's icon reader; the hot spot of a cursor file is the
// pair of 16-bit values at bytes 10 and 12 of its first directory entry (held
// inside the picture), an icon's is its centre. Nothing for a missing,
// unreadable or malformed file.
std::optional<CursorFile> ReadCursorFile(const QString& path);

}  // namespace torvenik
