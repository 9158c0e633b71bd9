#include "trace/road_finder.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "trace/smoothed_length.h"

namespace torvenik {

namespace {

// Sampling the road's colour: the pixels within kSampleRadius of the point, the ones within
// kInnerRadius deciding which colour the user pointed at, the ring beyond kRingFrom telling
// the background (what surrounds a road is mostly not road).
constexpr int kSampleRadius = 32;
constexpr int kInnerRadius = 3;
constexpr int kRingFrom = 22;
// Colours closer than this (RGB distance) are one colour: JPEG noise and slight shading.
// A white road on a cream background differs by little more (about 28).
constexpr int kSameColour = 20;
constexpr size_t kMostColours = 48;
// Colours this close to the road's, but for the background, are the road's own colour
// split by noise or grain.
constexpr int kRoadNoise = 40;

// Prices of stepping onto a pixel: the road's middle, the rest of the road, off the road.
constexpr uint32_t kMiddlePrice = 2;
constexpr uint32_t kOffRoadPrice = 40;
// A step's length in twelfths of a pixel: 12 straight, 17 diagonal (√2 within 0.2 %).
constexpr std::array<int, 8> kStepX{1, 1, 0, -1, -1, -1, 0, 1};
constexpr std::array<int, 8> kStepY{0, 1, 1, 1, 0, -1, -1, -1};
constexpr std::array<uint32_t, 8> kStepLength{12, 17, 12, 17, 12, 17, 12, 17};
constexpr uint32_t kBucketRing = 1024;  // above the dearest step, 40 * 17
// The tree's word: price << kPriceShift | kFinal | step.
constexpr uint32_t kPriceShift = 4;
constexpr uint32_t kFinal = 0x8;
constexpr uint32_t kStepBits = 0x7;
constexpr uint32_t kUnreached = 0xFFFFFFFFu & ~kFinal;
// Dearer than this the price no longer fits the word: such a pixel stays unreached (a path
// of that price would cross millions of pixels, far beyond the longest detour).
constexpr uint32_t kDearest = (0xFFFFFFFFu >> kPriceShift) - 1;
// Pixels more than half the longest gap (in steps) from the road lie on no path that is
// taken: a chamfer distance (below) grows by at most 4 a step.
constexpr int kFarFromRoad = 4 * (kLongestGap / 2);
// A road that differs from its background by less than this (RGB distance) is faint.
constexpr int kFaintRoad = 64;
// Gaps in the road up to twice this (in thirds of a pixel) are closed: 2 pixels.
constexpr int kClosing = 6;

int ColourDistance2(uint32_t a, uint32_t b) {
    const int dr = RedOf(a) - RedOf(b);
    const int dg = GreenOf(a) - GreenOf(b);
    const int db = BlueOf(a) - BlueOf(b);
    return dr * dr + dg * dg + db * db;
}

struct Cluster {
    uint32_t leader = 0;
    int64_t r = 0, g = 0, b = 0;
    int count = 0;
    int ring = 0;
    double inner = 0;  // pixels near the point, the nearest counting most
    uint32_t Mean() const {
        return OpaqueRgb(static_cast<int>(r / count), static_cast<int>(g / count),
                         static_cast<int>(b / count)) &
               0xFFFFFFu;
    }
};

// Whether colour c lies between colours a and b (an antialiased edge or a JPEG smear
// between two areas), not a colour of its own.
bool Between(uint32_t c, uint32_t a, uint32_t b) {
    const double ax = RedOf(a), ay = GreenOf(a), az = BlueOf(a);
    const double ux = RedOf(b) - ax, uy = GreenOf(b) - ay, uz = BlueOf(b) - az;
    const double vx = RedOf(c) - ax, vy = GreenOf(c) - ay, vz = BlueOf(c) - az;
    const double uu = ux * ux + uy * uy + uz * uz;
    if (uu < 1) return false;
    const double t = (ux * vx + uy * vy + uz * vz) / uu;
    if (t < 0.1 || t > 0.9) return false;
    const double px = vx - t * ux, py = vy - t * uy, pz = vz - t * uz;
    return px * px + py * py + pz * pz < 20.0 * 20.0;
}

// Two raster passes of a chamfer distance over values that are 0 (the pixels measured
// from) or 255: each other pixel gets its distance to the nearest 0, in thirds of a pixel,
// capped at 255. Beyond the picture nothing is measured from. Each row takes first what
// comes from the row before it (the whole row at once), then what runs along the row.
void ChamferPasses(std::vector<uint8_t>& d, int w, int h) {
    const auto fromRow = [w](uint8_t* row, const uint8_t* near) {
        if (w == 1) {
            row[0] = static_cast<uint8_t>(std::min(int{row[0]}, near[0] + 3));
            return;
        }
        row[0] = static_cast<uint8_t>(std::min({int{row[0]}, near[0] + 3, near[1] + 4}));
        for (int x = 1; x + 1 < w; ++x)
            row[x] = static_cast<uint8_t>(
                std::min({int{row[x]}, near[x] + 3, std::min(near[x - 1], near[x + 1]) + 4}));
        row[w - 1] =
            static_cast<uint8_t>(std::min({int{row[w - 1]}, near[w - 1] + 3, near[w - 2] + 4}));
    };
    for (int y = 0; y < h; ++y) {
        uint8_t* row = d.data() + static_cast<size_t>(y) * w;
        if (y > 0) fromRow(row, row - w);
        for (int x = 1; x < w; ++x)
            row[x] = static_cast<uint8_t>(std::min(int{row[x]}, row[x - 1] + 3));
    }
    for (int y = h - 1; y >= 0; --y) {
        uint8_t* row = d.data() + static_cast<size_t>(y) * w;
        if (y + 1 < h) fromRow(row, row + w);
        for (int x = w - 2; x >= 0; --x)
            row[x] = static_cast<uint8_t>(std::min(int{row[x]}, row[x + 1] + 3));
    }
}

}  // namespace

bool SampleRoadColours(PictureView picture, Point p, RoadColours& out) {
    out = RoadColours{};
    if (!picture.Contains(p)) return false;
    std::vector<Cluster> clusters;
    for (int dy = -kSampleRadius; dy <= kSampleRadius; ++dy) {
        for (int dx = -kSampleRadius; dx <= kSampleRadius; ++dx) {
            const int r2 = dx * dx + dy * dy;
            const Point q{p.x + dx, p.y + dy};
            if (r2 > kSampleRadius * kSampleRadius || !picture.Contains(q)) continue;
            const uint32_t c = picture.At(q.x, q.y) & 0xFFFFFFu;
            Cluster* home = nullptr;
            int best = kSameColour * kSameColour;
            for (Cluster& k : clusters) {
                const int d = ColourDistance2(c, k.leader);
                if (d < best) best = d, home = &k;
            }
            if (!home && clusters.size() < kMostColours) {
                clusters.push_back(Cluster{c});
                home = &clusters.back();
            }
            if (!home) {  // a crowded neighbourhood: the nearest colour takes it
                best = 1 << 30;
                for (Cluster& k : clusters) {
                    const int d = ColourDistance2(c, k.leader);
                    if (d < best) best = d, home = &k;
                }
            }
            home->r += RedOf(c), home->g += GreenOf(c), home->b += BlueOf(c);
            ++home->count;
            if (r2 >= kRingFrom * kRingFrom) ++home->ring;
            if (r2 <= kInnerRadius * kInnerRadius) home->inner += 1.0 / (1 + r2);
        }
    }
    if (clusters.empty()) return false;
    size_t background = 0;
    for (size_t i = 1; i < clusters.size(); ++i)
        if (clusters[i].ring > clusters[background].ring) background = i;
    const uint32_t backgroundColour = clusters[background].Mean();

    // Blends of two other colours are edges, not colours of their own.
    std::vector<bool> blend(clusters.size(), false);
    for (size_t i = 0; i < clusters.size(); ++i) {
        for (size_t a = 0; a < clusters.size() && !blend[i]; ++a) {
            for (size_t b = a + 1; b < clusters.size() && !blend[i]; ++b) {
                if (a == i || b == i) continue;
                if (clusters[a].count < clusters[i].count || clusters[b].count < clusters[i].count)
                    continue;
                blend[i] = Between(clusters[i].Mean(), clusters[a].Mean(), clusters[b].Mean());
            }
        }
    }
    // The road: among the colours under and right beside the point, the one that covers
    // most of it, runs on out to the ring (a road passes through, a label's letters end
    // near it) and stands out from the background.
    double bestScore = 0;
    size_t road = clusters.size();
    for (size_t i = 0; i < clusters.size(); ++i) {
        if (i == background || blend[i] || clusters[i].inner <= 0) continue;
        const double contrast = std::sqrt(ColourDistance2(clusters[i].Mean(), backgroundColour));
        const double score =
            clusters[i].inner * std::sqrt(1.0 + clusters[i].ring) * std::sqrt(contrast);
        if (score > bestScore) bestScore = score, road = i;
    }
    if (road == clusters.size()) return false;
    out.road = clusters[road].Mean();
    // The road's own colour split by noise is no other colour, nor is a blend of the road
    // with any other colour (its antialiased or JPEG-smeared edge, however many pixels it
    // has): the road's edge then lies half way to the colour beside it.
    const auto roadsEdge = [&](size_t i) {
        if (ColourDistance2(clusters[i].Mean(), out.road) < kRoadNoise * kRoadNoise) return true;
        for (size_t x = 0; x < clusters.size(); ++x)
            if (x != i && x != road && Between(clusters[i].Mean(), out.road, clusters[x].Mean()))
                return true;
        return false;
    };
    for (size_t i = 0; i < clusters.size(); ++i) {
        if (i == road || blend[i] || clusters[i].count < 3) continue;
        if (i != background && roadsEdge(i)) continue;
        out.others.push_back(clusters[i].Mean());
    }
    const int contrast = static_cast<int>(std::sqrt(ColourDistance2(out.road, backgroundColour)));
    out.farthest = std::max(48, contrast * 6 / 10);
    out.contrast = contrast;
    return true;
}

void RoadFinder::SetPicture(PictureView picture) {
    Clear();
    picture_ = picture;
}

void RoadFinder::Clear() {
    hasRoad_ = false;
    rooted_ = false;
    colours_ = RoadColours{};
    std::vector<uint8_t>().swap(cost_);
    std::vector<uint8_t>().swap(depth_);
    std::vector<uint32_t>().swap(tree_);
    std::vector<std::vector<uint32_t>>().swap(buckets_);
    waiting_ = 0;
}

bool RoadFinder::TakeColoursAt(Point p) {
    rooted_ = false;
    hasRoad_ = SampleRoadColours(picture_, p, colours_);
    if (hasRoad_) BuildCosts();
    return hasRoad_;
}

void RoadFinder::BuildCosts() {
    const int w = picture_.width, h = picture_.height;
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    cost_.assign(n, 0);
    depth_.assign(n, 0);
    // Road or not, by the nearest of the sampled colours; a map has few colours, so each is
    // judged once.
    struct Judged {
        uint32_t colour = 0xFFFFFFFFu;
        bool road = false;
    };
    std::vector<Judged> judged(1 << 16);
    const int farthest2 = colours_.farthest * colours_.farthest;
    const auto isRoad = [&](uint32_t c) {
        c &= 0xFFFFFFu;
        Judged& slot = judged[(c * 2654435761u) >> 16];
        if (slot.colour == c) return slot.road;
        const int d = ColourDistance2(c, colours_.road);
        bool road = d <= farthest2;
        for (uint32_t other : colours_.others)
            if (road && ColourDistance2(c, other) < 2 * d) road = false;
        slot = Judged{c, road};
        return road;
    };
    // Depth inside the road: a chamfer distance (3 a straight step, 4 a diagonal one) to the
    // nearest pixel that is not road. The road is first closed over gaps up to 4 pixels
    // (the letters of a label written over it, the gaps of a dashed road, JPEG specks), so
    // its middle runs on through them: the depth of the road grown by 2 pixels, less the 2.
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = picture_.pixels + static_cast<int64_t>(y) * picture_.stride;
        uint8_t* c = cost_.data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x) c[x] = isRoad(row[x]) ? 1 : 0;
    }
    // A road hardly darker or lighter than its background (a white road on cream) takes in
    // the background's JPEG specks and smears: there a pixel is road when most of its
    // neighbours are. A road that stands out keeps its thinnest lines whole.
    const bool faint = colours_.contrast < kFaintRoad;
    for (int y = 0; y < h; ++y) {
        uint8_t* d = depth_.data() + static_cast<size_t>(y) * w;
        const uint8_t* c = cost_.data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            bool road = c[x] != 0;
            if (faint && x > 0 && y > 0 && x + 1 < w && y + 1 < h) {
                int around = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) around += c[dy * w + dx + x];
                road = around >= 5;
            }
            d[x] = road ? 0 : 255;
        }
    }
    ChamferPasses(depth_, w, h);  // now the distance to the road
    // A path is never taken through a pixel far from the road, so the tree need not grow
    // there (most of a map is far from any one road): near is what lies within
    // kFarFromRoad of the closed road, which is within kClosing of the road itself.
    for (size_t i = 0; i < n; ++i) {
        const uint8_t d = depth_[i];
        cost_[i] = d <= kFarFromRoad + kClosing ? 1 : 0;
        depth_[i] = d <= kClosing ? 255 : 0;
    }
    ChamferPasses(depth_, w, h);  // the depth inside the grown road
    for (uint8_t& d : depth_) d = d > kClosing ? static_cast<uint8_t>(d - kClosing) : 0;
    // The road's middle is where no neighbour lies deeper; elsewhere on the road a step
    // costs more the faster the depth rises beside it.
    for (int y = 0; y < h; ++y) {
        const uint8_t* d = depth_.data() + static_cast<size_t>(y) * w;
        uint8_t* c = cost_.data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            if (d[x] == 0) {
                c[x] = c[x] != 0 ? kOffRoadPrice : 0;
                continue;
            }
            int deepest = d[x];
            for (int k = 0; k < 8; ++k) {
                const int nx = x + kStepX[k], ny = y + kStepY[k];
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                deepest = std::max<int>(deepest, d[kStepY[k] * w + kStepX[k] + x]);
            }
            c[x] = static_cast<uint8_t>(kMiddlePrice + std::min(deepest - d[x], 8));
        }
    }
}

bool RoadFinder::NearestRoadMiddle(Point p, Point& middle) const {
    if (!hasRoad_ || !picture_.Contains(p)) return false;
    const int w = picture_.width;
    // On the road the point stays where the user put it: the path finds the middle from
    // there, and a point moved along the road would change the length.
    if (depth_[static_cast<size_t>(p.y) * w + p.x] > 0) {
        middle = p;
        return true;
    }
    int best = kRoadReach * kRoadReach + 1;
    Point found = p;
    for (int dy = -kRoadReach; dy <= kRoadReach; ++dy) {
        for (int dx = -kRoadReach; dx <= kRoadReach; ++dx) {
            const Point q{p.x + dx, p.y + dy};
            const int r2 = dx * dx + dy * dy;
            if (r2 >= best || !picture_.Contains(q)) continue;
            if (depth_[static_cast<size_t>(q.y) * w + q.x] == 0) continue;
            best = r2;
            found = q;
        }
    }
    if (best > kRoadReach * kRoadReach) return false;
    // Off the road: up the depth from its edge to its middle.
    for (int climb = 0; climb < 2 * kRoadReach; ++climb) {
        const int here = depth_[static_cast<size_t>(found.y) * w + found.x];
        Point next = found;
        int deepest = here;
        for (int k = 0; k < 8; ++k) {
            const Point q{found.x + kStepX[k], found.y + kStepY[k]};
            if (!picture_.Contains(q)) continue;
            const int d = depth_[static_cast<size_t>(q.y) * w + q.x];
            if (d > deepest) deepest = d, next = q;
        }
        if (next == found) break;
        found = next;
    }
    middle = found;
    return true;
}

Point RoadFinder::FixAt(Point p) {
    rooted_ = false;
    if (!picture_.Contains(p)) {
        root_ = p;
        return root_;
    }
    root_ = p;
    if (!hasRoad_) return root_;
    const int w = picture_.width, h = picture_.height;
    if (!NearestRoadMiddle(p, root_)) {
        // No road near: a path may still leave from here over a gap, so the pixels a gap
        // away are open to it.
        for (int y = std::max(0, p.y - kLongestGap); y <= std::min(h - 1, p.y + kLongestGap); ++y)
            for (int x = std::max(0, p.x - kLongestGap); x <= std::min(w - 1, p.x + kLongestGap);
                 ++x) {
                uint8_t& c = cost_[static_cast<size_t>(y) * w + x];
                if (c == 0) c = kOffRoadPrice;
            }
    }
    tree_.assign(cost_.size(), kUnreached);
    if (buckets_.size() != kBucketRing) buckets_.assign(kBucketRing, {});
    for (auto& b : buckets_) b.clear();
    current_ = 0;
    rootAt_ = static_cast<uint32_t>(root_.y) * w + root_.x;
    tree_[rootAt_] = 0;
    buckets_[0].push_back(rootAt_);
    waiting_ = 1;
    rooted_ = true;
    return root_;
}

void RoadFinder::GrowUntil(uint32_t target) {
    const int w = picture_.width, h = picture_.height;
    std::array<int64_t, 8> offset{};
    for (size_t k = 0; k < 8; ++k) offset[k] = static_cast<int64_t>(kStepY[k]) * w + kStepX[k];
    uint32_t* tree = tree_.data();
    const uint8_t* cost = cost_.data();
    while (waiting_ > 0) {
        if (target != UINT32_MAX && (tree[target] & kFinal)) return;
        std::vector<uint32_t>& bucket = buckets_[current_ & (kBucketRing - 1)];
        for (size_t i = 0; i < bucket.size(); ++i) {
            const uint32_t at = bucket[i];
            if (tree[at] >> kPriceShift != current_ || (tree[at] & kFinal)) continue;
            tree[at] |= kFinal;
            const int x = static_cast<int>(at % static_cast<uint32_t>(w));
            const int y = static_cast<int>(at / static_cast<uint32_t>(w));
            const bool inside = x > 0 && y > 0 && x + 1 < w && y + 1 < h;
            for (uint32_t k = 0; k < 8; ++k) {
                if (!inside) {
                    const int nx = x + kStepX[k], ny = y + kStepY[k];
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                }
                const uint32_t to = static_cast<uint32_t>(at + offset[k]);
                const uint32_t was = tree[to];
                if ((was & kFinal) || cost[to] == 0) continue;
                const uint32_t price = current_ + cost[to] * kStepLength[k];
                if (price >= was >> kPriceShift || price > kDearest) continue;
                tree[to] = price << kPriceShift | k;
                buckets_[price & (kBucketRing - 1)].push_back(to);
                ++waiting_;
            }
        }
        waiting_ -= bucket.size();
        bucket.clear();
        ++current_;
    }
}

void RoadFinder::GrowWholeTree() {
    if (rooted_) GrowUntil(UINT32_MAX);
}

RoadLeg RoadFinder::StraightLeg(Point pointer) const {
    RoadLeg leg;
    leg.points = {root_, pointer};
    leg.pixels = std::hypot(static_cast<double>(pointer.x) - root_.x,
                            static_cast<double>(pointer.y) - root_.y);
    leg.straight = true;
    return leg;
}

std::vector<double> RoadFinder::OnTheMiddle(const std::vector<Point>& path) const {
    // Each point is moved across the road to the middle of the road's cross-section there:
    // both edges of a road are many pixels, so their mean lies closer to the road's middle
    // than any one pixel of the path. Where the cross-section runs far (a crossing, a
    // square) the point stays.
    const int n = static_cast<int>(path.size());
    std::vector<double> xy(static_cast<size_t>(n) * 2);
    std::vector<double> offsets(static_cast<size_t>(n), 0.0), widths;
    std::vector<bool> measured(static_cast<size_t>(n), false);
    constexpr double kStepAcross = 0.5;
    constexpr double kFarthest = 20;
    const auto onRoad = [&](double x, double y) {
        const Point q{static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y))};
        return picture_.Contains(q) && depth_[static_cast<size_t>(q.y) * picture_.width + q.x] > 0;
    };
    std::vector<double> across(static_cast<size_t>(n) * 2, 0.0);
    for (int i = 1; i + 1 < n; ++i) {
        const Point a = path[static_cast<size_t>(std::max(0, i - 3))];
        const Point b = path[static_cast<size_t>(std::min(n - 1, i + 3))];
        const double tx = b.x - a.x, ty = b.y - a.y, t = std::hypot(tx, ty);
        const Point p = path[static_cast<size_t>(i)];
        if (t == 0 || !onRoad(p.x, p.y)) continue;
        const double nx = -ty / t, ny = tx / t;
        double lo = 0, hi = 0;
        while (lo > -kFarthest &&
               onRoad(p.x + (lo - kStepAcross) * nx, p.y + (lo - kStepAcross) * ny))
            lo -= kStepAcross;
        while (hi < kFarthest &&
               onRoad(p.x + (hi + kStepAcross) * nx, p.y + (hi + kStepAcross) * ny))
            hi += kStepAcross;
        if (lo <= -kFarthest || hi >= kFarthest) continue;
        offsets[static_cast<size_t>(i)] = (lo + hi) / 2;
        across[2 * static_cast<size_t>(i)] = nx, across[2 * static_cast<size_t>(i) + 1] = ny;
        measured[static_cast<size_t>(i)] = true;
        widths.push_back(hi - lo);
    }
    // A cross-section much wider than the road's usual one meets another road.
    double usual = 0;
    if (!widths.empty()) {
        std::nth_element(widths.begin(), widths.begin() + widths.size() / 2, widths.end());
        usual = widths[widths.size() / 2];
    }
    for (int i = 0; i < n; ++i) {
        const size_t k = static_cast<size_t>(i);
        double x = path[k].x, y = path[k].y;
        if (measured[k] && std::fabs(offsets[k]) * 2 <= usual * 0.5 + 1) {
            x += offsets[k] * across[2 * k];
            y += offsets[k] * across[2 * k + 1];
        }
        xy[2 * k] = x, xy[2 * k + 1] = y;
    }
    return xy;
}

RoadLeg RoadFinder::LegTo(Point pointer) {
    Point target;
    if (!rooted_ || !NearestRoadMiddle(pointer, target)) return StraightLeg(pointer);
    const int w = picture_.width;
    const uint32_t at = static_cast<uint32_t>(target.y) * w + target.x;
    GrowUntil(at);
    if (!(tree_[at] & kFinal)) return StraightLeg(pointer);
    RoadLeg leg;
    int gap = 0;
    for (uint32_t i = at;;) {
        const int x = static_cast<int>(i % static_cast<uint32_t>(w));
        const int y = static_cast<int>(i / static_cast<uint32_t>(w));
        leg.points.push_back(Point{x, y});
        gap = cost_[i] == kOffRoadPrice ? gap + 1 : 0;
        if (gap > kLongestGap) return StraightLeg(pointer);
        if (i == rootAt_) break;
        const uint32_t k = tree_[i] & kStepBits;
        i = static_cast<uint32_t>(static_cast<int64_t>(i) - kStepY[k] * w - kStepX[k]);
    }
    std::reverse(leg.points.begin(), leg.points.end());
    leg.pixels = SmoothedLineLength(OnTheMiddle(leg.points));
    const double direct = std::hypot(static_cast<double>(target.x) - root_.x,
                                     static_cast<double>(target.y) - root_.y);
    // A few pixels of slack: next to the fixed point any bend is many times the distance.
    if (leg.pixels > kLongestDetour * direct + 2 * kRoadReach) return StraightLeg(pointer);
    return leg;
}

}  // namespace torvenik
