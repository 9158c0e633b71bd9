#pragma once

#include <QImage>
#include <QPoint>
#include <vector>

namespace torvenik {

// One of the program's direction cursors as drawn: the file name it is stored
// under in Data/, the 32x32 picture and its hot spot.
struct CursorDrawing {
    const char* fileName;
    QImage picture;  // Format_ARGB32_Premultiplied, clear background
    QPoint hotSpot;
};

// The eight direction cursors: a car seen from above heading up-right,
// down-right, down-left and up-left, a walker and a bicycle facing right and
// left. The left-hand and downward pictures are exact mirrors of the first ones.
std::vector<CursorDrawing> DrawDirectionCursors();

}  // namespace torvenik
