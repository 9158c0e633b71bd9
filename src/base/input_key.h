#pragma once
namespace torvenik {

// The inputs the engine polls, read from the whole X server whatever window has the focus.
// Shift and Ctrl count the left or the right key alike. F3 reads the scale bar under the
// pointer.
enum class InputKey { Shift, Ctrl, Space, Esc, F2, F3, LeftButton };
inline constexpr int kInputKeyCount = 7;

}  // namespace torvenik
