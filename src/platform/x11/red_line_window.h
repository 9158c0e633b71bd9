#pragma once
// Red pixels over the whole X screen where it is told to and nothing elsewhere, taking no
// input: windows whose X shape is the pixels drawn (the server fills them with the
// window's red background, so the program never paints) and whose input region is empty,
// so every click and every motion goes to the windows below. It needs no compositor. The
// screen is cut into tiles (platform/x11/line_tiles.h), one window each, made when a tile
// first gets pixels: however long the line, a change costs the server only the tiles it
// touches. Only where Qt draws on X; elsewhere it does nothing.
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

  private:
    struct Tile {
        unsigned long window = 0;
        bool mapped = false;
    };
    bool Ensure();
    Tile& TileAt(int column, int row);
    void Combine(const std::vector<WindowRect>& runs, bool replace, unsigned long keepAbove);

    bool ready_ = false;
    bool failed_ = false;  // no X, no shape extension: drawing is given up once, told once
    unsigned long red_ = 0;
    int width_ = 0, height_ = 0;
    int columns_ = 0;
    std::vector<Tile> tiles_;  // row by row; window 0 until the tile is first drawn
};

}  // namespace torvenik
