/*
 * Keeps a road stretch as a list of fixed legs plus the current leg to the pointer, and leaves the
 * path search to finder_. Begin records the start but roots the finder only when a picture is
 * present; SetPicture roots a stretch that was begun earlier. fixedPixels_ keeps a running sum of
 * the fixed legs' lengths, and FillTrace joins all the legs into the single point list that
 * RoadTrace holds. sampled_ makes the road colour be taken once per picture.
 */
#include "engine/road_follow.h"

namespace torvenik {

void RoadFollow::SetPicture(PictureView picture) {
    picture_ = picture;
    finder_.SetPicture(picture);
    // A new picture needs its colours sampled again at the next Root.
    sampled_ = false;
    if (active_) {
        // A stretch begun before the picture came (a resume) starts on it now.
        fixed_.clear();
        fixedPixels_ = 0;
        // Waypoints fixed before the picture came are dropped, and the leg from the start to the
        // last pointer position is found again.
        Root(start_);
        MoveTo(pointer_);
    }
}

void RoadFollow::DropPicture() {
    picture_ = PictureView{};
    finder_.SetPicture(picture_);
    sampled_ = false;
}

void RoadFollow::Begin(Point p) {
    active_ = true;
    start_ = p;
    pointer_ = p;
    fixed_.clear();
    fixedPixels_ = 0;
    current_ = RoadLeg{{p}, 0, false};
    if (HasPicture()) Root(p);
}

void RoadFollow::Root(Point p) {
    if (!sampled_) {
        finder_.TakeColoursAt(p);
        sampled_ = true;
    }
    // start_ becomes the point FixAt returns, which may differ from p.
    start_ = finder_.FixAt(p);
    current_ = RoadLeg{{start_}, 0, false};
}

void RoadFollow::Clear() {
    active_ = false;
    fixed_.clear();
    fixedPixels_ = 0;
    current_ = RoadLeg{};
    // The tree and the prices (several bytes a pixel) are not kept for nothing.
    finder_.SetPicture(picture_);
    sampled_ = false;
}

bool RoadFollow::MoveTo(Point p) {
    if (!active_ || !HasPicture()) return false;
    pointer_ = p;
    // The whole leg is found again from the finder's fixed point on every motion.
    current_ = finder_.LegTo(p);
    return true;
}

void RoadFollow::FixWaypoint() {
    // A one-point leg (the pointer still on the fixed point) is not fixed, so no fixed leg is
    // empty.
    if (!active_ || !HasPicture() || current_.points.size() < 2) return;
    fixedPixels_ += current_.pixels;
    fixed_.push_back(current_);
    const Point end = fixed_.back().points.back();
    finder_.FixAt(end);
    current_ = RoadLeg{{end}, 0, false};
}

bool RoadFollow::TakeBackWaypoint() {
    if (!active_ || fixed_.empty()) return false;
    fixedPixels_ -= fixed_.back().pixels;
    const Point from = fixed_.back().points.front();
    fixed_.pop_back();
    if (fixed_.empty()) fixedPixels_ = 0;  // no rounding left over
    // The finder is rooted again at the start of the leg taken back, which is the previous
    // waypoint or the start, and the leg to the pointer is recomputed.
    finder_.FixAt(from);
    MoveTo(pointer_);
    return true;
}

double RoadFollow::Pixels() const {
    return fixedPixels_ + current_.pixels;
}

void RoadFollow::FillTrace(RoadTrace& trace) const {
    std::vector<Point> points;
    for (const RoadLeg& leg : fixed_) {
        if (leg.points.empty()) continue;
        // Each later leg begins where the one before it ended, so its first point is skipped: legs
        // [A, B, C] and [C, D] give A, B, C, D.
        points.insert(points.end(), leg.points.begin() + (points.empty() ? 0 : 1),
                      leg.points.end());
    }
    // This is taken before the current leg is appended, so it is the index of the joint where the
    // dashed leg begins: fixed points A, B, C give 2.
    const size_t straightFrom =
        current_.straight ? (points.empty() ? 0 : points.size() - 1) : RoadTrace::kNoStraight;
    if (!current_.points.empty())
        points.insert(points.end(), current_.points.begin() + (points.empty() ? 0 : 1),
                      current_.points.end());
    trace.Replace(std::move(points), straightFrom);
}

}  // namespace torvenik
