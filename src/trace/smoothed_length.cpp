#include "trace/smoothed_length.h"

#include <algorithm>
#include <cmath>

namespace torvenik {

namespace {

// The Gaussian's width in path points. A staircase repeats every 2 to 20 pixels on the
// roads that show it most; 3.5 points damps those repeats to well under 0.2 % of length,
// and the correction below keeps bends down to a radius of about 10 pixels within 0.4 %.
constexpr double kSigma = 3.5;
constexpr int kRadius = 11;  // about 3 sigma

// One smoothing pass over one coordinate; beyond each end the path is mirrored through the
// end point (value 2 v[0] - v[k]), which a straight line maps onto itself.
std::vector<double> Smooth(const std::vector<double>& v, const double* weights) {
    const int n = static_cast<int>(v.size());
    std::vector<double> out(v.size());
    const auto at = [&](int i) {
        if (i < 0) return 2 * v[0] - v[static_cast<size_t>(std::min(-i, n - 1))];
        if (i >= n) return 2 * v[n - 1] - v[static_cast<size_t>(std::max(2 * (n - 1) - i, 0))];
        return v[static_cast<size_t>(i)];
    };
    for (int i = 0; i < n; ++i) {
        double sum = weights[0] * v[static_cast<size_t>(i)];
        for (int k = 1; k <= kRadius; ++k) sum += weights[k] * (at(i - k) + at(i + k));
        out[static_cast<size_t>(i)] = sum;
    }
    return out;
}

}  // namespace

std::vector<double> SmoothedLineXY(const std::vector<double>& xy) {
    double weights[kRadius + 1];
    double total = 0;
    for (int k = 0; k <= kRadius; ++k) {
        weights[k] = std::exp(-0.5 * k * k / (kSigma * kSigma));
        total += k == 0 ? weights[k] : 2 * weights[k];
    }
    for (double& w : weights) w /= total;

    const size_t n = xy.size() / 2;
    std::vector<double> out(n * 2);
    for (size_t axis = 0; axis < 2; ++axis) {
        std::vector<double> v(n);
        for (size_t i = 0; i < n; ++i) v[i] = xy[2 * i + axis];
        const std::vector<double> once = Smooth(v, weights);
        const std::vector<double> twice = Smooth(once, weights);
        for (size_t i = 0; i < n; ++i) out[2 * i + axis] = 2 * once[i] - twice[i];
    }
    // The ends are where the user put them.
    if (n > 0) {
        out[0] = xy[0], out[1] = xy[1];
        out[2 * n - 2] = xy[2 * n - 2], out[2 * n - 1] = xy[2 * n - 1];
    }
    return out;
}

std::vector<double> SmoothedPathXY(const std::vector<Point>& path) {
    std::vector<double> xy;
    xy.reserve(path.size() * 2);
    for (const Point p : path) xy.push_back(p.x), xy.push_back(p.y);
    return SmoothedLineXY(xy);
}

double SmoothedLineLength(const std::vector<double>& line) {
    if (line.size() < 4) return 0;
    const std::vector<double> xy = SmoothedLineXY(line);
    double length = 0;
    for (size_t i = 2; i < xy.size(); i += 2)
        length += std::hypot(xy[i] - xy[i - 2], xy[i + 1] - xy[i - 1]);
    return length;
}

double SmoothedPathLength(const std::vector<Point>& path) {
    std::vector<double> xy;
    xy.reserve(path.size() * 2);
    for (const Point p : path) xy.push_back(p.x), xy.push_back(p.y);
    return SmoothedLineLength(xy);
}

}  // namespace torvenik
