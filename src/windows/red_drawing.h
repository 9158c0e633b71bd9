#pragma once
// The red drawing that follows the pointer while something is measured, in device pixels
// of the whole X screen: the road traced since the start or the last resume, one line that
// is replaced as the pointer moves (a straight distance's line to the pointer), and the
// marks (a first point's disc). Lines come as one-pixel runs (LinePixelRuns), so that every
// painter shows the same pixels. Each of the three parts changes on its own.
//
// Two painters draw it: over the live X11 desktop, the shaped red line window above every
// window (the overlay draws the marks there); on the frozen picture, the picture's own
// windows, because a full-screen shaped window is drawn opaque by some Wayland desktops'
// XWayland (sway) and would hide the picture.
#include <vector>

#include "base/geometry.h"

namespace torvenik {

class RedDrawing {
  public:
    virtual ~RedDrawing() = default;

    // The road grows by these steps.
    virtual void AddRoad(const std::vector<WindowRect>& runs) = 0;
    // No road. True when some of it was shown.
    virtual bool ClearRoad() = 0;
    // The line becomes exactly these runs (none: no line).
    virtual void SetLine(const std::vector<WindowRect>& runs) = 0;
    // The marks become these discs, each given by its bounds (none: no marks).
    virtual void SetMarks(const std::vector<WindowRect>& discs) = 0;
};

}  // namespace torvenik
