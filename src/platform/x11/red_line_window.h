#pragma once
// A window over the whole X screen that shows red pixels where it is told to and nothing
// elsewhere, and takes no input: its X shape is the pixels drawn (the server fills them
// with the window's red background, so the program never paints) and its input region
// is empty, so every click and every motion goes to the windows below. It needs no
// compositor. Only where Qt draws on X; elsewhere it does nothing.
#include <vector>

#include "base/geometry.h"

namespace torvenik {

class RedLineWindow {
  public:
    RedLineWindow() = default;
    ~RedLineWindow();
    RedLineWindow(const RedLineWindow&) = delete;
    RedLineWindow& operator=(const RedLineWindow&) = delete;

    // Adds the pixel runs (device pixels of the X screen) to what is shown and shows the
    // window, raised, when it was hidden; `keepAbove` (an X window id, 0: none) is then
    // raised over it again.
    void Add(const std::vector<WindowRect>& runs, unsigned long keepAbove);
    // What is shown becomes exactly these runs (none: the window hides).
    void Set(const std::vector<WindowRect>& runs, unsigned long keepAbove);
    // Hides the window and forgets its pixels. True when it was shown.
    bool Hide();
    bool Shown() const { return mapped_; }
    // The X window id (0 before the first use or without X).
    unsigned long WindowId() const { return window_; }

  private:
    bool Ensure();
    void Combine(const std::vector<WindowRect>& runs, bool replace, unsigned long keepAbove);

    unsigned long window_ = 0;
    bool failed_ = false;  // no X, no shape extension: drawing is given up once, told once
    bool mapped_ = false;
    int width_ = 0, height_ = 0;
};

}  // namespace torvenik
