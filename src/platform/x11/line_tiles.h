#pragma once
// The drawn line cut into tiles of the screen, as plain arithmetic (no X11).
//
// A shaped window costs the X server work for every rectangle of its shape each time the
// window is validated: whenever its shape grows, and whenever a window above it (the
// readout that follows the pointer) moves or changes its own shape. One window over the
// whole screen made every sample of a long road dearer than the last. The line is drawn
// by one window per tile instead: a change touches the tiles it lies in, and each tile's
// shape can never hold more than its own pixels.
#include <cstdint>
#include <vector>

#include "base/geometry.h"

namespace torvenik {

inline constexpr int32_t kLineTileSize = 256;  // device pixels each way

// Even bounded tiles are not enough for a long road: every shaped window punches its shape
// into the clip of the windows below it, and the server recomputes that clip, over the
// whole road, on every change of a shape and every move of a window above (the readout,
// every tick). A tile whose shape has been sent more rectangles than this becomes an
// opaque picture of the screen under it with the line drawn in (one rectangle in anyone's
// clip) as soon as no other window lies over it.
inline constexpr int32_t kOpaqueTileRuns = 512;

struct TileRuns {
    int32_t column = 0;
    int32_t row = 0;
    std::vector<WindowRect> runs;  // in the tile's own pixels
    friend bool operator==(const TileRuns&, const TileRuns&) = default;
};

// The tile in column, row of a screen of width × height (the last ones smaller).
WindowRect LineTileRect(int32_t column, int32_t row, int32_t width, int32_t height);

// The runs (device pixels of the screen) clipped to the screen of width × height and cut
// at the tiles' edges, grouped by tile in the order the tiles are first met.
std::vector<TileRuns> SplitIntoTiles(const std::vector<WindowRect>& runs, int32_t width,
                                     int32_t height);

}  // namespace torvenik
