#pragma once
// The road measurement that follows the road on the frozen picture: the stretch since the
// start or the last resume is a chain of legs, each found by the road finder from a fixed
// point (the start or a waypoint) to the next; the last leg runs to the pointer and is
// found anew at every motion. The engine keeps it; the windows hand it the picture.
#include <cstddef>
#include <vector>

#include "base/geometry.h"
#include "base/picture_view.h"
#include "engine/road_trace.h"
#include "trace/road_finder.h"

namespace torvenik {

// What the running length says beside its number while the leg to the pointer is the
// straight segment (no road of the start's colour joins): add a waypoint on the road.
inline constexpr const char* kStraightLegNote = "（直線）";

class RoadFollow {
  public:
    // The frozen picture shown now (device pixels of the whole X screen), or none. A start
    // made before the picture came is taken up when it comes.
    void SetPicture(PictureView picture);
    void DropPicture();
    bool HasPicture() const { return picture_.pixels != nullptr; }

    // A new stretch from p: the road's colour is sampled there.
    void Begin(Point p);
    // Nothing followed (the end, a cancel, a pause).
    void Clear();
    bool Active() const { return active_; }

    // The leg to the pointer at p; returns whether anything changed.
    bool MoveTo(Point p);
    // The leg to the pointer becomes fixed, and the next one starts at its end.
    void FixWaypoint();
    // The last waypoint taken back: the leg before it runs to the pointer again. False
    // when there is none.
    bool TakeBackWaypoint();

    // The stretch's length in pixels: the fixed legs and the leg to the pointer.
    double Pixels() const;
    // The leg to the pointer is the straight segment: no road joins.
    bool Straight() const { return current_.straight; }
    size_t Waypoints() const { return fixed_.size(); }
    // Where the leg to the pointer begins: the start, or the last waypoint.
    Point LastFixedPoint() const { return fixed_.empty() ? start_ : fixed_.back().points.back(); }
    // The points of the whole stretch, for the red line; the straight leg's points (drawn
    // dashed) begin at StraightFrom.
    void FillTrace(RoadTrace& trace) const;

  private:
    void Root(Point p);

    RoadFinder finder_;
    PictureView picture_;
    bool active_ = false;
    bool sampled_ = false;  // the road's colour taken on this picture
    Point start_;
    Point pointer_;
    std::vector<RoadLeg> fixed_;
    double fixedPixels_ = 0;
    RoadLeg current_;
};

}  // namespace torvenik
