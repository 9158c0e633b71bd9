#pragma once
// The length of a road read from pixels: the path of pixel centres is a staircase that is
// up to 8 % longer than the line it stands for (a road at 22.5 degrees), so the length is
// taken on a smoothed copy of it.
#include <vector>

#include "base/geometry.h"

namespace torvenik {

// The smoothed points of an 8-connected pixel path: each coordinate smoothed along the path
// with a Gaussian, and the smoothing's pull towards the centre of a bend taken back once
// (2 G - G G), so a circle keeps its radius while the staircase's corners are gone. The ends
// stay where they are (the path is mirrored through each end), so a straight path stays
// exactly straight and legs joined at a waypoint meet.
std::vector<double> SmoothedPathXY(const std::vector<Point>& path);

// The same for a line given by its points' coordinates (x0, y0, x1, y1, ...), such as a
// path moved onto the road's middle.
std::vector<double> SmoothedLineXY(const std::vector<double>& xy);

// The length in pixels of the smoothed path or line (0 for fewer than two points).
double SmoothedPathLength(const std::vector<Point>& path);
double SmoothedLineLength(const std::vector<double>& xy);

}  // namespace torvenik
