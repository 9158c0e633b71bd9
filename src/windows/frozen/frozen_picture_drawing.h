#pragma once
// The red drawing on the frozen picture: what the picture's windows paint over their part
// of the picture. It keeps the road, the line and the marks in device pixels of the whole
// X screen, and says which area changed, so that each window repaints only that.
#include <QObject>
#include <QRect>
#include <vector>

#include "base/geometry.h"
#include "windows/red_drawing.h"

class QPainter;

namespace torvenik {

class FrozenPictureDrawing : public QObject, public RedDrawing {
    Q_OBJECT
  public:
    using QObject::QObject;

    void AddRoad(const std::vector<WindowRect>& runs) override;
    bool ClearRoad() override;
    void SetLine(const std::vector<WindowRect>& runs) override;
    void SetMarks(const std::vector<WindowRect>& discs) override;

    // Paints what lies in `area` (device pixels of the X screen) with a painter that works
    // in device pixels with its origin at `origin` (a monitor's top-left corner).
    void Paint(QPainter& painter, Point origin, const QRect& area) const;

    const std::vector<WindowRect>& Road() const { return road_; }
    const std::vector<WindowRect>& Line() const { return line_; }
    const std::vector<WindowRect>& Marks() const { return marks_; }
    bool Empty() const { return road_.empty() && line_.empty() && marks_.empty(); }

  signals:
    // What lies in `area` (device pixels of the X screen) is to be painted again.
    void Changed(const QRect& area);

  private:
    std::vector<WindowRect> road_;
    std::vector<WindowRect> line_;
    std::vector<WindowRect> marks_;
};

}  // namespace torvenik
