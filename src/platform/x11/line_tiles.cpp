/*
 * Cuts the line's pixel runs, given in screen coordinates, into pieces that each lie inside one
 * 256-pixel tile, using plain arithmetic. SplitIntoTiles clips every run to the screen, then walks
 * it band of rows by band of rows and, within each band, column by column. Each piece is shifted
 * into its tile's own coordinates and appended to that tile's entry, which is created when the
 * tile is first met.
 */
#include "platform/x11/line_tiles.h"

#include <algorithm>

namespace torvenik {

// Edge tiles are cut short: on a screen 1000 wide, column 3 starts at 768 and is min(256, 232) =
// 232 wide.
WindowRect LineTileRect(int32_t column, int32_t row, int32_t width, int32_t height) {
    const int32_t left = column * kLineTileSize;
    const int32_t top = row * kLineTileSize;
    return {left, top, std::min(kLineTileSize, width - left),
            std::min(kLineTileSize, height - top)};
}

std::vector<TileRuns> SplitIntoTiles(const std::vector<WindowRect>& runs, int32_t width,
                                     int32_t height) {
    std::vector<TileRuns> tiles;
    // Linear search over the tiles met so far. The reference is used at once, before the next
    // emplace_back could move the vector.
    const auto tile_of = [&](int32_t column, int32_t row) -> TileRuns& {
        for (TileRuns& t : tiles)
            if (t.column == column && t.row == row) return t;
        return tiles.emplace_back(TileRuns{column, row, {}});
    };
    for (const WindowRect& r : runs) {
        // 64-bit edges: a bogus run far off the screen must not wrap.
        const int64_t left = std::max<int64_t>(r.left, 0);
        const int64_t top = std::max<int64_t>(r.top, 0);
        const int64_t right = std::min<int64_t>(int64_t{r.left} + r.width, width);
        const int64_t bottom = std::min<int64_t>(int64_t{r.top} + r.height, height);
        // Runs with zero or negative size, or lying wholly off the screen, add nothing.
        if (left >= right || top >= bottom) continue;
        for (int64_t y = top; y < bottom;) {
            const int64_t row = y / kLineTileSize;
            const int64_t y_end = std::min(bottom, (row + 1) * kLineTileSize);
            // Example: a run at left 250, width 10 gives column 0 the piece x 250, width 6, then
            // column 1 the piece x 0, width 4.
            for (int64_t x = left; x < right;) {
                const int64_t column = x / kLineTileSize;
                const int64_t x_end = std::min(right, (column + 1) * kLineTileSize);
                tile_of(static_cast<int32_t>(column), static_cast<int32_t>(row))
                    .runs.push_back({static_cast<int32_t>(x - column * kLineTileSize),
                                     static_cast<int32_t>(y - row * kLineTileSize),
                                     static_cast<int32_t>(x_end - x),
                                     static_cast<int32_t>(y_end - y)});
                x = x_end;
            }
            y = y_end;
        }
    }
    return tiles;
}

}  // namespace torvenik
