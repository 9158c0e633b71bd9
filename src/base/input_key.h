#pragma once
namespace torvenik {

// The inputs the engine polls on every tick, read from the whole X server whatever window
// has the focus. Shift and Ctrl count the left or the right key alike. F3 reads the scale
// bar under the pointer. Backspace (taking back a road follower's waypoint) is read only
// from the frozen picture's windows.
enum class InputKey { Shift, Ctrl, Space, Esc, F2, F3, LeftButton, Backspace };
inline constexpr int kInputKeyCount = 7;

}  // namespace torvenik
