#pragma once
// The road as the user traced it since the start or the last resume: the pointer's
// accepted samples in device pixels of the whole X screen. The engine keeps it; the
// windows only draw it. It is dropped at a pause (the map may move under the pointer),
// at the end and at a cancel.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/geometry.h"

namespace torvenik {

class RoadTrace {
  public:
    // A new trace starting at p.
    void Begin(Point p);
    // The next sample; a sample where the last one was adds nothing. Ignored before Begin.
    void Add(Point p);
    // No trace.
    void Clear();
    // The whole line at once (a followed road found anew at a motion), its points from
    // straightFrom on a straight segment where no road was found (kNoStraight: none).
    static constexpr size_t kNoStraight = static_cast<size_t>(-1);
    void Replace(std::vector<Point> points, size_t straightFrom);
    size_t StraightFrom() const { return straightFrom_; }
    // Set by Replace until the next Begin or Clear: a view draws the line anew each time.
    bool Replaced() const { return replaced_; }

    const std::vector<Point>& Points() const { return points_; }
    bool Empty() const { return points_.empty(); }
    // Changes at every Begin and Clear: a view that draws only the samples it has not
    // drawn yet knows from it that it must start over.
    uint32_t Generation() const { return generation_; }

  private:
    std::vector<Point> points_;
    uint32_t generation_ = 0;
    size_t straightFrom_ = kNoStraight;
    bool replaced_ = false;
};

// Steps longer than this in x or y are not drawn: no pointer crosses a screen that wide
// between two samples, and a bogus reading must not produce millions of pixels.
inline constexpr int32_t kLongestDrawnStep = 1 << 15;

// The device pixels of a line from a to b, both ends included, as horizontal runs from left
// to right: one pixel wide (runs of height 1), or `width` pixels wide, each pixel of the thin
// line then a square of that size centred on it. Empty for a step longer than
// kLongestDrawnStep.
std::vector<WindowRect> LinePixelRuns(Point a, Point b, int32_t width = 1);
// The same line drawn dashed: dashes of kDashPixels with gaps of kGapPixels (counted along
// the thin line), each dash pixel `width` pixels wide like LinePixelRuns.
inline constexpr int32_t kDashPixels = 6;
inline constexpr int32_t kGapPixels = 4;
std::vector<WindowRect> DashedLinePixelRuns(Point a, Point b, int32_t width = 1);

}  // namespace torvenik
