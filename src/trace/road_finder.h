#pragma once
// Following a road on a picture of the screen, the way an image editor's livewire follows
// an edge: from a fixed point the cheapest path to every pixel is found once (a tree over
// the 8-connected pixels), and the path to wherever the pointer goes is then read back from
// the tree at once. Pixels of the road's colour are cheap, the road's middle cheapest, so
// the path keeps to the middle of the road; its length is taken on a smoothed line.
#include <cstdint>
#include <vector>

#include "base/geometry.h"
#include "base/picture_view.h"

namespace torvenik {

// The colours found around a point the user put on a road: the road's own colour and the
// other colours near it (background, casing, label), which tell what is not road.
struct RoadColours {
    uint32_t road = 0;             // 0xRRGGBB
    std::vector<uint32_t> others;  // 0xRRGGBB
    int32_t farthest = 0;          // colour distance beyond which nothing is road
    int32_t contrast = 0;          // colour distance from the road to the background
};

// The road's colours around p, read from the picture: the colour that stands out most from
// the background among the pixels close to p (so a label letter, an antialiased edge or a
// dash gap under the click does not decide it), and the picture's other colours around it.
// Empty when nothing near p differs from the background (the user pointed at no road).
bool SampleRoadColours(PictureView picture, Point p, RoadColours& out);

// A stretch of the measurement from the last fixed point to the pointer.
struct RoadLeg {
    std::vector<Point> points;  // the pixels of the road, or the two ends of a straight one
    double pixels = 0;          // its length on the smoothed line
    bool straight = false;      // no road joins the two points: the straight segment
};

// Above this many times the straight distance, a found road is taken for a detour to a
// road the user did not mean, and the leg is the straight segment.
inline constexpr double kLongestDetour = 3.0;
// A pointer this close to a road (in pixels) is taken as on it.
inline constexpr int32_t kRoadReach = 6;
// A path leaving the road for longer than this (pixels in a row) joins no road: gaps in a
// dashed road, letters of a label and crossings are shorter.
inline constexpr int32_t kLongestGap = 24;

class RoadFinder {
  public:
    // A new picture (the finder keeps the view; the picture must outlive its use). Forgets
    // the colours, the costs and the tree.
    void SetPicture(PictureView picture);
    // Frees the costs and the tree (6 bytes a pixel).
    void Clear();

    // Takes the road's colours around p and prices every pixel by them. False when no road
    // stands out there: every leg is then the straight segment.
    bool TakeColoursAt(Point p);
    bool HasRoad() const { return hasRoad_; }
    const RoadColours& Colours() const { return colours_; }

    // Fixes a point on the road at p (p itself on the road, the road's middle nearest p
    // when p is beside it, p when no road is within kRoadReach) and roots a new tree there;
    // returns the fixed point. The tree is
    // grown only as far as the pointer asks.
    Point FixAt(Point p);
    Point Fixed() const { return root_; }

    // The leg from the fixed point to the pointer: the road found, or the straight segment
    // when no road joins them (see kLongestGap, kLongestDetour, kRoadReach).
    RoadLeg LegTo(Point pointer);

    // Grows the tree over the whole picture (what a pointer reaching its far corner costs).
    void GrowWholeTree();
    // p on the road; beside it, the road's middle nearest p within kRoadReach; or nothing.
    bool NearestRoadMiddle(Point p, Point& middle) const;

  private:
    void BuildCosts();
    void GrowUntil(uint32_t target);
    RoadLeg StraightLeg(Point pointer) const;
    // The path's points moved onto the road's middle (x0, y0, x1, y1, ...).
    std::vector<double> OnTheMiddle(const std::vector<Point>& path) const;

    PictureView picture_;
    RoadColours colours_;
    bool hasRoad_ = false;
    // Per pixel: the price of stepping onto it (0: the pixel lies too far from the road
    // for any path through it to be taken), and its depth inside the road.
    std::vector<uint8_t> cost_;
    std::vector<uint8_t> depth_;
    // The tree, one word a pixel so that a step reads and writes one place: the cheapest
    // price found from the root (bits 4 and up), whether it is final (bit 3) and the step
    // that reached the pixel (bits 0-2; the root has none).
    std::vector<uint32_t> tree_;
    uint32_t rootAt_ = 0;
    // Pixels waiting, by price: a ring of buckets wider than the dearest single step.
    std::vector<std::vector<uint32_t>> buckets_;
    uint32_t current_ = 0;
    uint64_t waiting_ = 0;
    Point root_;
    bool rooted_ = false;
};

}  // namespace torvenik
