#pragma once
// Roads of known length drawn into a picture, for the road finder's tests and benchmark:
// a centre line given as a dense polyline, drawn antialiased with its width, an optional
// casing on both sides, optional dashes, over a background colour.
#include <cmath>
#include <cstdint>
#include <vector>

#include "base/geometry.h"
#include "base/picture_view.h"

namespace torvenik::roads {

struct XY {
    double x = 0;
    double y = 0;
};

struct RoadStyle {
    double width = 6;          // the road's fill, in pixels
    uint32_t fill = 0xFFFFFF;  // 0xRRGGBB
    double casing = 0;         // the casing's width on each side
    uint32_t casingColour = 0x909090;
    double dash = 0;  // dashes this long, with gaps as long; 0: solid
};

// A centre line: the points of a curve sampled every quarter pixel or closer.
using Line = std::vector<XY>;

constexpr double kPi = 3.14159265358979323846;

// The pixel a point of a centre line falls in (where the user's pointer would be).
inline Point PixelAt(XY p) {
    return Point{static_cast<int32_t>(std::floor(p.x)), static_cast<int32_t>(std::floor(p.y))};
}

double LineLength(const Line& line);
// The point at arc length s along the line.
XY PointAt(const Line& line, double s);

Line Straight(XY a, XY b);
// An arc of a circle about c from angle a0 to a1 (radians, screen y down).
Line Arc(XY c, double radius, double a0, double a1);
// A sine wave from a, along the x axis: length, amplitude, waves.
Line Wave(XY a, double length, double amplitude, double waves);
// An Archimedean spiral about c from radius r0 to r1 over the given turns.
Line Spiral(XY c, double r0, double r1, double turns);
// Joins lines end to end (each begins where the last one ended).
Line Join(const std::vector<Line>& parts);

// Each pixel's distance (from its centre) to the line, and the arc length of the line's
// nearest point; pixels farther than reach get a distance above reach.
struct LineDistance {
    std::vector<float> distance;
    std::vector<float> along;
};
LineDistance DistanceToLine(int width, int height, const Line& line, double reach);

// Draws the road along the line into the picture, antialiased (coverage by the distance of
// the pixel's centre from the line).
void DrawRoad(OwnedPicture& picture, const Line& line, const RoadStyle& style);
// Dark letter strokes over a box centred at c (a label written over a road).
void DrawLabel(OwnedPicture& picture, XY c, int letters, int height, uint32_t colour);
// Grain of the given strength on every pixel (a scanned map), the same on every run.
void AddNoise(OwnedPicture& picture, int strength, uint32_t seed);

}  // namespace torvenik::roads
