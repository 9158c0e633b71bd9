#include "scalebar/scale_bar.h"

#include <algorithm>
#include <vector>

namespace torvenik {
namespace {

// Ink must be at least this much darker than the paper around it (luminance 0..255).
constexpr int kMinContrast = 64;
// The paper's brightness: this share of the pixels around the pointer is darker.
constexpr int kPaperPercentile = 90;
constexpr int32_t kPaperReach = 20;

int Luminance(uint32_t argb) {
    return (299 * RedOf(argb) + 587 * GreenOf(argb) + 114 * BlueOf(argb) + 500) / 1000;
}

// The picture read along a line: u runs along it, v across it. A vertical line is the
// horizontal case with x and y swapped.
struct AxisView {
    const PictureView& picture;
    bool vertical;
    int32_t Along() const { return vertical ? picture.height : picture.width; }
    int32_t Across() const { return vertical ? picture.width : picture.height; }
    int Lum(int32_t u, int32_t v) const {
        return vertical ? Luminance(picture.At(v, u)) : Luminance(picture.At(u, v));
    }
    Point ToPicture(int32_t u, int32_t v) const { return vertical ? Point{v, u} : Point{u, v}; }
};

int PaperLuminance(const PictureView& picture, Point at) {
    std::vector<int> lums;
    for (int32_t y = std::max(0, at.y - kPaperReach);
         y <= std::min(picture.height - 1, at.y + kPaperReach); ++y) {
        for (int32_t x = std::max(0, at.x - kPaperReach);
             x <= std::min(picture.width - 1, at.x + kPaperReach); ++x) {
            lums.push_back(Luminance(picture.At(x, y)));
        }
    }
    const size_t k = lums.size() * kPaperPercentile / 100;
    std::nth_element(lums.begin(), lums.begin() + static_cast<std::ptrdiff_t>(k), lums.end());
    return lums[k];
}

// A stretch of pixels along the line that was followed and was no bar: seeds inside it
// would follow the same ink again.
struct Tried {
    int32_t uFrom, uTo, vFrom, vTo;
    bool Holds(int32_t u, int32_t v) const {
        return uFrom <= u && u <= uTo && vFrom <= v && v <= vTo;
    }
};

struct Followed {
    std::optional<ScaleBar> bar;
    std::optional<Tried> tried;
};

// Follows the ink through the seed (u, v) along the axis.
Followed Follow(const AxisView& axis, int32_t su, int32_t sv, int paper) {
    Followed out;
    // The ink's own darkness: the darkest pixel across the line at the seed.
    int ink = axis.Lum(su, sv);
    for (int32_t v = sv; v >= 0 && v > sv - kScaleBarMaxThickness; --v) {
        const int lum = axis.Lum(su, v);
        if (lum > paper - kMinContrast) break;
        ink = std::min(ink, lum);
    }
    for (int32_t v = sv; v < axis.Across() && v < sv + kScaleBarMaxThickness; ++v) {
        const int lum = axis.Lum(su, v);
        if (lum > paper - kMinContrast) break;
        ink = std::min(ink, lum);
    }
    // A pixel is ink when it is at least half as dark as the ink itself, which puts an
    // antialiased end where half of its pixel is covered.
    const auto isInk = [&](int32_t u, int32_t v) { return 2 * axis.Lum(u, v) <= ink + paper; };
    if (!isInk(su, sv)) return out;

    // The band of ink across the line at the seed.
    int32_t vTop = sv;
    int32_t vBottom = sv;
    while (vTop > 0 && isInk(su, vTop - 1) && sv - vTop < 2 * kScaleBarMaxThickness) --vTop;
    while (vBottom < axis.Across() - 1 && isInk(su, vBottom + 1) &&
           vBottom - sv < 2 * kScaleBarMaxThickness) {
        ++vBottom;
    }
    // Each row of the band followed both ways as far as its ink runs.
    struct Run {
        int32_t from, to;
        bool edge;
    };
    std::vector<Run> runs;
    int32_t longest = 0;
    for (int32_t v = vTop; v <= vBottom; ++v) {
        Run run{su, su, false};
        while (run.from > 0 && isInk(run.from - 1, v)) --run.from;
        while (run.to < axis.Along() - 1 && isInk(run.to + 1, v)) ++run.to;
        run.edge = run.from == 0 || run.to == axis.Along() - 1;
        longest = std::max(longest, run.to - run.from + 1);
        runs.push_back(run);
    }
    const Run& seedRun = runs[static_cast<size_t>(sv - vTop)];
    out.tried = Tried{seedRun.from, seedRun.to, vTop, vBottom};

    // The line is made of the rows that run at least half as far as the longest; the
    // others cross it (ticks, the ends of a box, the dark segments of a bar).
    int32_t from = axis.Along();
    int32_t to = -1;
    int32_t lineTop = -1;
    int32_t lineBottom = -1;
    int32_t thickness = 0;
    bool edge = false;
    for (int32_t v = vTop; v <= vBottom; ++v) {
        const Run& run = runs[static_cast<size_t>(v - vTop)];
        if (2 * (run.to - run.from + 1) < longest) continue;
        from = std::min(from, run.from);
        to = std::max(to, run.to);
        if (lineTop < 0) lineTop = v;
        lineBottom = v;
        ++thickness;
        edge = edge || run.edge;
    }
    const int32_t length = to - from + 1;
    if (edge || length < kScaleBarMinLength || thickness > kScaleBarMaxThickness ||
        4 * thickness > length) {
        return out;
    }
    const int32_t middle = (lineTop + lineBottom) / 2;
    ScaleBar bar;
    bar.first = axis.ToPicture(from, middle);
    bar.last = axis.ToPicture(to, middle);
    bar.vertical = axis.vertical;
    bar.thickness = thickness;
    out.bar = bar;
    return out;
}

}  // namespace

std::optional<ScaleBar> FindScaleBar(const PictureView& picture, Point at) {
    if (!picture.Contains(at)) return std::nullopt;
    const int paper = PaperLuminance(picture, at);
    if (paper < kMinContrast) return std::nullopt;  // no paper to tell ink from

    // The ink near the pointer, nearest first.
    std::vector<Point> seeds;
    for (int32_t y = std::max(0, at.y - kScaleBarSeedReach);
         y <= std::min(picture.height - 1, at.y + kScaleBarSeedReach); ++y) {
        for (int32_t x = std::max(0, at.x - kScaleBarSeedReach);
             x <= std::min(picture.width - 1, at.x + kScaleBarSeedReach); ++x) {
            if (Luminance(picture.At(x, y)) <= paper - kMinContrast) seeds.push_back({x, y});
        }
    }
    const auto distance = [&](Point p) {
        return (p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y);
    };
    std::stable_sort(seeds.begin(), seeds.end(),
                     [&](Point a, Point b) { return distance(a) < distance(b); });

    const AxisView axes[2] = {{picture, false}, {picture, true}};
    std::vector<Tried> tried[2];
    for (const Point seed : seeds) {
        std::optional<ScaleBar> best;
        for (int i = 0; i < 2; ++i) {
            const int32_t su = axes[i].vertical ? seed.y : seed.x;
            const int32_t sv = axes[i].vertical ? seed.x : seed.y;
            if (std::any_of(tried[i].begin(), tried[i].end(),
                            [&](const Tried& t) { return t.Holds(su, sv); })) {
                continue;
            }
            const Followed followed = Follow(axes[i], su, sv, paper);
            if (followed.bar) {
                if (!best || followed.bar->Pixels() > best->Pixels()) best = followed.bar;
            } else if (followed.tried) {
                tried[i].push_back(*followed.tried);
            }
        }
        if (best) return best;
    }
    return std::nullopt;
}

}  // namespace torvenik
