#include "platform/print/page_painter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace torvenik {

void SetPageFont(QPainter& painter, const std::string& face, int points) {
    QFont font(QString::fromStdString(face));
    font.setPointSize(points);
    painter.setFont(font);
}

void DrawPageLine(QPainter& painter, int x, int y, const std::string& text) {
    // Qt places text by its baseline; the line's top is given.
    painter.drawText(x, y + painter.fontMetrics().ascent(), QString::fromStdString(text));
}

}  // namespace torvenik
