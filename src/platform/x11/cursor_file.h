#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <optional>

namespace torvenik {

// One picture of a Windows cursor (.cur) or icon (.ico) file.
struct CursorFile {
    QImage picture;  // Format_ARGB32_Premultiplied
    QPoint hotSpot;  // inside the picture
};

// Reads the file with Qt's icon reader. A file may hold the picture at several
// sides: wantedSide 0 reads the first, any other the one whose width is nearest
// it (NearestPictureSide), shown as drawn. The hot spot of a cursor file is the
// pair of 16-bit values at bytes 4 and 6 of that picture's directory entry (held
// inside the picture), an icon's is its centre. Nothing for a missing,
// unreadable or malformed file.
std::optional<CursorFile> ReadCursorFile(const QString& path, int wantedSide = 0);

}  // namespace torvenik
