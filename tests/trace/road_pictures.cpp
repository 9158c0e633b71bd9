/*
 * Draws synthetic road pictures with known geometry for the road finder's tests. Curve builders
 * sample a centre line every quarter pixel or closer, Join chains such pieces end to end, and
 * LineLength and PointAt measure along the result. DrawRoad asks DistanceToLine for each pixel's
 * distance to the line and the arc length at its nearest point. It then blends casing, fill and
 * dash gaps by that distance. DrawLabel and AddNoise add strokes and grain over the drawn road.
 */
#include "road_pictures.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace torvenik::roads {

namespace {

// Sampling step in pixels; each builder picks its point count from a length divided by this.
constexpr double kStep = 0.25;

// Blends each colour channel linearly from under to over by a, rounding, and always returns an
// opaque pixel. Here a runs from 0 to 1: black under white at a = 0.5 gives 128 (127.5 rounded) in
// every channel.
uint32_t Mix(uint32_t under, uint32_t over, double a) {
    const auto ch = [&](int shift) {
        const double u = (under >> shift) & 0xFF, o = (over >> shift) & 0xFF;
        return static_cast<uint32_t>(std::lround(u + (o - u) * a)) << shift;
    };
    return 0xFF000000u | ch(16) | ch(8) | ch(0);
}

}  // namespace

// Sum of segment lengths; an empty or one-point line has length 0.
double LineLength(const Line& line) {
    double s = 0;
    for (size_t i = 1; i < line.size(); ++i)
        s += std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
    return s;
}

// Walks the segments, subtracting each length from s until s falls within one, then interpolates
// inside it. The d > 0 test skips repeated points, and past the end the last point is returned.
XY PointAt(const Line& line, double s) {
    for (size_t i = 1; i < line.size(); ++i) {
        const double d = std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
        if (s <= d && d > 0) {
            const double t = s / d;
            return {line[i - 1].x + (line[i].x - line[i - 1].x) * t,
                    line[i - 1].y + (line[i].y - line[i - 1].y) * t};
        }
        s -= d;
    }
    return line.back();
}

Line Straight(XY a, XY b) {
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    // At least one step, so equal endpoints still give two points; a line from (0,0) to (1,0) gets
    // n = 4 and points every 0.25.
    const int n = std::max(1, static_cast<int>(std::ceil(length / kStep)));
    Line line;
    for (int i = 0; i <= n; ++i)
        line.push_back({a.x + (b.x - a.x) * i / n, a.y + (b.y - a.y) * i / n});
    return line;
}

Line Arc(XY c, double radius, double a0, double a1) {
    // Step count from the arc length (angle span times radius), so points stay about kStep apart
    // along the curve.
    const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(a1 - a0) * radius / kStep)));
    Line line;
    for (int i = 0; i <= n; ++i) {
        const double a = a0 + (a1 - a0) * i / n;
        line.push_back({c.x + radius * std::cos(a), c.y + radius * std::sin(a)});
    }
    return line;
}

Line Wave(XY a, double length, double amplitude, double waves) {
    // Sixteen samples per unit of x (length * 4 / 0.25), more than the x extent alone needs, since
    // the sine adds length.
    const int n = static_cast<int>(std::ceil(length * 4 / kStep));
    Line line;
    for (int i = 0; i <= n; ++i) {
        const double x = length * i / n;
        line.push_back({a.x + x, a.y + amplitude * std::sin(2 * kPi * waves * x / length)});
    }
    return line;
}

Line Spiral(XY c, double r0, double r1, double turns) {
    const double total = 2 * kPi * turns;
    // Counts from the whole angle times the larger radius, which bounds the spiral's arc length.
    const int n = static_cast<int>(std::ceil(total * std::max(r0, r1) / kStep));
    Line line;
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        const double r = r0 + (r1 - r0) * t;
        line.push_back({c.x + r * std::cos(total * t), c.y + r * std::sin(total * t)});
    }
    return line;
}

Line Join(const std::vector<Line>& parts) {
    Line line;
    for (const Line& part : parts) {
        if (part.empty()) continue;
        // Each part is moved so its first point lands on the line's current end, and that first
        // point is then skipped to avoid a duplicate. An end at (10,0) and a part starting at
        // (0,5) give a shift of (10,-5).
        const XY shift = line.empty()
                             ? XY{}
                             : XY{line.back().x - part.front().x, line.back().y - part.front().y};
        for (size_t i = line.empty() ? 0 : 1; i < part.size(); ++i)
            line.push_back({part[i].x + shift.x, part[i].y + shift.y});
    }
    return line;
}

LineDistance DistanceToLine(int w, int h, const Line& line, double reach) {
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    // Pixels no segment reaches keep float max, which is above any reach.
    std::vector<float> distance(n, std::numeric_limits<float>::max());
    std::vector<float> along(n, 0);
    double s = 0;
    for (size_t i = 1; i < line.size(); ++i) {
        const XY a = line[i - 1], b = line[i];
        const double dx = b.x - a.x, dy = b.y - a.y, dd = dx * dx + dy * dy;
        // Only the segment's bounding box, grown by reach and clipped to the picture, is scanned.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - reach)));
        const int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + reach)));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - reach)));
        const int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + reach)));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const double px = x + 0.5 - a.x, py = y + 0.5 - a.y;
                // Projects the pixel centre onto the segment and clamps to its ends; a zero-length
                // segment uses its start point.
                const double t = dd > 0 ? std::clamp((px * dx + py * dy) / dd, 0.0, 1.0) : 0.0;
                const double d = std::hypot(px - t * dx, py - t * dy);
                const size_t at = static_cast<size_t>(y) * w + x;
                // Strict less-than keeps the earlier segment on ties, so along comes from the
                // first nearest segment.
                if (d < distance[at]) {
                    distance[at] = static_cast<float>(d);
                    along[at] = static_cast<float>(s + t * std::sqrt(dd));
                }
            }
        }
        s += std::sqrt(dd);
    }
    return {std::move(distance), std::move(along)};
}

void DrawRoad(OwnedPicture& picture, const Line& line, const RoadStyle& style) {
    // The extra pixel covers the half-pixel antialiased fringe beyond the casing.
    const double reach = style.width / 2 + style.casing + 1;
    const auto [distance, along] = DistanceToLine(picture.width, picture.height, line, reach);
    for (size_t at = 0; at < picture.pixels.size(); ++at) {
        const double d = distance[at];
        if (d > reach) continue;
        uint32_t c = picture.pixels[at];
        if (style.casing > 0) {
            // Coverage falls from 1 to 0 over one pixel around the edge: with width 6 and no
            // casing, d = 2.5 gives 1, d = 3 gives 0.5 and d = 3.5 gives 0.
            const double a = std::clamp(style.width / 2 + style.casing + 0.5 - d, 0.0, 1.0);
            c = Mix(c, style.casingColour, a);
        }
        double a = std::clamp(style.width / 2 + 0.5 - d, 0.0, 1.0);
        // Every other dash-length span of arc length is a gap where only the casing shows: with
        // dash 4, along 5 lies in a gap and along 9 in a dash.
        if (style.dash > 0 && std::fmod(along[at], 2 * style.dash) >= style.dash) a = 0;
        picture.pixels[at] = Mix(c, style.fill, a);
    }
}

void DrawLabel(OwnedPicture& picture, XY c, int letters, int height, uint32_t colour) {
    // Each letter a box of strokes: a frame with a bar across, like a kanji's outline.
    const int letterWidth = height;
    // The label is letters * height wide and centred on c, since each letter is height pixels
    // wide.
    const int left = static_cast<int>(c.x) - letters * letterWidth / 2;
    const int top = static_cast<int>(c.y) - height / 2;
    const auto dot = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < picture.width && y < picture.height)
            picture.At(x, y) = 0xFF000000u | colour;
    };
    for (int l = 0; l < letters; ++l) {
        // Three horizontal strokes at top, middle and bottom leave a two-pixel gap before the next
        // letter. The vertical stroke sits at the left edge for even letters and at the middle for
        // odd ones.
        const int x0 = left + l * letterWidth + 1, x1 = x0 + letterWidth - 3;
        for (int x = x0; x <= x1; ++x)
            dot(x, top), dot(x, top + height / 2), dot(x, top + height - 1);
        for (int y = top; y < top + height; ++y) dot(x0 + (l % 2 ? letterWidth / 2 : 0), y);
    }
}

void AddNoise(OwnedPicture& picture, int strength, uint32_t seed) {
    // The state depends only on seed, so the same seed gives the same grain.
    uint32_t state = seed * 2654435761u + 1;
    for (auto& p : picture.pixels) {
        state = state * 1664525u + 1013904223u;
        // The top eight bits of the generator are reduced to -strength..strength: strength 3 gives
        // -3..3, and strength 0 leaves pixels unchanged.
        const int n = static_cast<int>((state >> 24) % (2 * strength + 1)) - strength;
        const int r = std::clamp(RedOf(p) + n, 0, 255);
        const int g = std::clamp(GreenOf(p) + n, 0, 255);
        // Blue moves opposite to red and green, so the grain shifts hue as well as brightness.
        const int b = std::clamp(BlueOf(p) - n, 0, 255);
        p = OpaqueRgb(r, g, b);
    }
}

}  // namespace torvenik::roads
