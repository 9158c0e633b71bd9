#pragma once

#include <QImage>
#include <QPoint>
#include <vector>

namespace torvenik {

// One of the program's direction cursors as drawn at one side: the file name it
// is stored under in Data/, the square picture and its hot spot.
struct CursorDrawing {
    const char* fileName;
    QImage picture;  // Format_ARGB32_Premultiplied, clear background
    QPoint hotSpot;
};

// The eight direction cursors: a car seen from above heading up-right,
// down-right, down-left and up-left, a walker and a bicycle facing right and
// left, drawn `side` pixels square (the same figures at every side, with the hot
// spot on the same point of them). The left-hand and downward pictures are exact
// mirrors of the first ones.
std::vector<CursorDrawing> DrawDirectionCursors(int side);

// The sides each cursor file holds, smallest first: the desktops' pointer sizes
// at scales 1, 1.5, 2 and 3. The program shows the one nearest the desktop's size.
inline constexpr int kDrawnSides[] = {32, 48, 64, 96};

}  // namespace torvenik
