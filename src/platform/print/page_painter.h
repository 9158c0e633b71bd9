#pragma once
// Drawing the lines of a page the same way on the printer and into a PDF file.
#include <string>

class QPainter;

namespace torvenik {

// The face name and size in points of the text drawn next.
void SetPageFont(QPainter& painter, const std::string& face, int points);
// One line with its top-left corner at (x, y) in the device's dots.
void DrawPageLine(QPainter& painter, int x, int y, const std::string& text);

}  // namespace torvenik
