#pragma once
// Red pixels over the whole X screen where it is told to and nothing elsewhere, taking no
// input: windows whose X shape is the pixels drawn (the server fills them with the
// window's red background, so the program never paints) and whose input region is empty,
// so every click and every motion goes to the windows below. It needs no compositor. The
// screen is cut into tiles (platform/x11/line_tiles.h), one window each, made when a tile
// first gets pixels: however long the line, a change costs the server only the tiles it
// touches. A tile grown dense with line becomes opaque: its background is then a picture of
// the screen under it taken once, the line drawn into it (kOpaqueTileRuns says why); set
// anew or hidden, it is a shaped window again. Not on XWayland, whose root window holds no
// picture of the screen. Only where Qt draws on X; elsewhere it does nothing.
#include <chrono>
#include <vector>

#include "base/geometry.h"

namespace torvenik {

class RedLineWindow {
  public:
    RedLineWindow() = default;
    ~RedLineWindow();
    RedLineWindow(const RedLineWindow&) = delete;
    RedLineWindow& operator=(const RedLineWindow&) = delete;

    // Adds the pixel runs (device pixels of the X screen) to what is shown; a tile window
    // shown for the first time is raised, and `keepAbove` (an X window id, 0: none) then
    // raised over it again.
    void Add(const std::vector<WindowRect>& runs, unsigned long keepAbove);
    // What is shown becomes exactly these runs (none: every tile hides).
    void Set(const std::vector<WindowRect>& runs, unsigned long keepAbove);
    // Hides every tile and forgets the pixels. True when something was shown.
    bool Hide();
    bool Shown() const;
    // The X windows of the tiles shown now.
    std::vector<unsigned long> ShownWindows() const;
    // How many tiles shown now are opaque pictures.
    int OpaqueTiles() const;

  private:
    struct Tile {
        unsigned long window = 0;
        bool mapped = false;
        unsigned long picture = 0;  // the opaque tile's background pixmap; 0: shaped
        size_t runs = 0;            // rectangles sent to the shape since it was last set
    };
    bool Ensure();
    Tile& TileAt(int column, int row);
    void Combine(const std::vector<WindowRect>& runs, bool replace, unsigned long keepAbove);
    // Dense shaped tiles with no other window over them become opaque pictures.
    void MakeDenseTilesOpaque();
    // Back to a shaped window with the red background (the shape is left to the caller).
    void DropPicture(Tile& tile);

    bool ready_ = false;
    bool failed_ = false;  // no X, no shape extension: drawing is given up once, told once
    unsigned long red_ = 0;
    void* gc_ = nullptr;       // GC: fills red, copies the screen with the windows on it
    bool mayPicture_ = false;  // the root window's pixels are the screen (not XWayland)
    std::chrono::steady_clock::time_point nextOpaqueTry_{};
    int width_ = 0, height_ = 0;
    int columns_ = 0;
    std::vector<Tile> tiles_;  // row by row; window 0 until the tile is first drawn
};

}  // namespace torvenik
