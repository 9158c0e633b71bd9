#pragma once
#include <optional>
#include <vector>

#include "base/geometry.h"
#include "base/input_key.h"

namespace torvenik {

// All six key states and the cursor, read in one keymap and one pointer round trip.
struct InputState {
    Point cursor;
    bool shift = false;
    bool control = false;
    bool space = false;
    bool escape = false;
    bool f2 = false;
    bool f3 = false;
    bool leftButton = false;
};

// The server-wide state, whatever window has the focus. The X connection is Qt's when the
// application runs on xcb, otherwise one opened from $DISPLAY once. Without any X display
// every key reads up and the cursor reads (0, 0).

// True while the key (or the left button) is held down.
bool IsKeyDown(InputKey key);

// The pointer position on the root window, in device pixels (XQueryPointer).
Point GetCursorPos();

InputState ReadInputState();

// The cursor, the left button and Shift and Ctrl in one pointer round trip: the pointer
// query carries the modifier state, which is set while either Shift (either Ctrl) key is
// down. Space, Esc, F2 and F3 need the keymap.
struct PointerState {
    Point cursor;
    // The place is the pointer's. Under XWayland it is only while the pointer is over an X
    // window: elsewhere the server keeps the place it saw last (perhaps inside one of ours)
    // and puts the pointer on no window. Any other X server knows the place everywhere.
    bool onWindow = false;
    bool leftButton = false;
    bool shift = false;
    bool control = false;
};
PointerState ReadPointerState();

// Which of the engine's keys an X keycode is (either Shift, either Ctrl, Space, Esc, F2, F3);
// empty for any other key.
std::optional<InputKey> InputKeyOfKeycode(unsigned keycode);
// The X keycodes of one of the five keys (both Shift keys, both Ctrl keys); none for the
// left button or without an X display.
std::vector<unsigned> KeycodesOf(InputKey key);

// The X server is XWayland: it sees the pointer and keys only over X windows.
bool XServerIsXWayland();

}  // namespace torvenik
