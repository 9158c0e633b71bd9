// The drawn line cut into the screen's tiles.
#include "platform/x11/line_tiles.h"

#include <gtest/gtest.h>

namespace torvenik {
namespace {

// T is the tile edge, so the expected rectangles below read in tile units.
constexpr int32_t T = kLineTileSize;

TEST(LineTiles, RunsAreClippedToTheScreenAndCutAtTheTilesEdges) {
    // This gives three tile columns, the last 100 pixels wide, and two rows, the last 50 pixels
    // tall.
    const int32_t width = 2 * T + 100, height = T + 50;  // the last tiles are smaller
    struct Case {
        const char* what;
        std::vector<WindowRect> runs;
        std::vector<TileRuns> tiles;
    };
    // Runs are {x, y, width, height} in screen pixels, and each expected entry is {column, row,
    // runs in that tile's own pixels}. For example, a run at x T-3 that is 10 wide gives 3 pixels
    // in column 0 and 7 pixels from x 0 in column 1.
    const Case cases[] = {
        {"inside one tile", {{10, 20, 5, 1}}, {{0, 0, {{10, 20, 5, 1}}}}},
        {"across two tiles, in the second's own pixels",
         {{T - 3, 7, 10, 1}},
         {{0, 0, {{T - 3, 7, 3, 1}}}, {1, 0, {{0, 7, 7, 1}}}}},
        {"down across a row of tiles",
         {{2 * T + 5, T - 1, 1, 3}},
         {{2, 0, {{5, T - 1, 1, 1}}}, {2, 1, {{5, 0, 1, 2}}}}},
        {"grouped by tile, first met first",
         {{T + 1, 0, 1, 1}, {0, 0, 1, 1}, {T + 2, 0, 1, 1}},
         {{1, 0, {{1, 0, 1, 1}, {2, 0, 1, 1}}}, {0, 0, {{0, 0, 1, 1}}}}},
        {"off the screen and at its far edges",
         {{-5, -5, 6, 6}, {width - 1, height - 1, 9, 9}, {width, 0, 1, 1}, {-100000, 3, 2, 1}},
         {{0, 0, {{0, 0, 1, 1}}}, {2, 1, {{99, 49, 1, 1}}}}},
        {"a bogus run far beyond any screen", {{2'000'000'000, 5, 2'000'000'000, 1}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SplitIntoTiles(c.runs, width, height), c.tiles);
    }
    // The bottom-right tile is clipped to the screen, so it is 100 by 50.
    EXPECT_EQ(LineTileRect(2, 1, width, height), (WindowRect{2 * T, T, 100, 50}));
}

}  // namespace
}  // namespace torvenik
