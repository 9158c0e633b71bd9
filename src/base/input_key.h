#pragma once
namespace torvenik {

// The six inputs the engine polls on every tick, read from the whole X server whatever
// window has the focus. Shift and Ctrl count the left or the right key alike.
enum class InputKey { Shift, Ctrl, Space, Esc, F2, LeftButton };

}  // namespace torvenik
