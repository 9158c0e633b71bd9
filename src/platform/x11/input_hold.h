#pragma once
// The keys that steer a measurement and the pointer, held for this program on the X server
// while something is measured on the live desktop: a Space, an Esc, a Ctrl or an end click
// meant for Torvenik then does not also reach the map's program, and the pointer picture of
// the hold shows over every window, whatever cursor the window has.
//
// Keys: passive grabs of Space, Esc and both Ctrl keys on the root window, alone and with
// Shift, Caps Lock and Num Lock in any combination (Shift stays free: it starts a
// measurement and is typed everywhere). Pointer: an active grab with the picture as its
// cursor. Both on the platform's X connection with owner events, so our own windows get
// their keys and clicks as before. The server drops the grabs of a client that goes away:
// no way out of the program (a crash, a kill) leaves them behind.
//
// The engine still sees everything: the key states (XQueryKeymap), the pointer query and
// the raw events of XInput 2.1 and later report keys and motion whatever grab is active.
#include <array>
#include <utility>
#include <vector>

typedef struct _XDisplay Display;

namespace torvenik {

class InputHold {
  public:
    InputHold() = default;
    ~InputHold();  // lets go of what is held
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

    // Grabs the three keys. A key another program has grabbed stays that program's: the
    // grabs of that key are given up and one line on standard error says so (once, until
    // the key is had again). KeysHeld is true afterwards, whatever was had.
    void HoldKeys();
    void ReleaseKeys();
    bool KeysHeld() const { return keysHeld_; }

    // Grabs the pointer, showing `cursor` over every window; false when the server refuses
    // (or without an X display). While a button is down the refusal is the click's own
    // grab, which its release ends: the caller tries again at its next tick. Any other
    // refusal (another program holds the pointer: a menu open, a drag) is told once on
    // standard error, until the pointer is had again.
    bool HoldPointer(unsigned long cursor);
    // Another picture while the pointer is held.
    void ShowCursor(unsigned long cursor);
    void ReleasePointer();
    bool PointerHeld() const { return pointerHeld_; }

  private:
    Display* display_ = nullptr;  // the connection the grabs were made on
    bool keysHeld_ = false;
    std::vector<std::pair<unsigned, unsigned>> grabbedKeys_;  // keycode, modifiers
    std::array<bool, 3> keyRefusalTold_{};                    // Space, Esc, Ctrl
    bool pointerHeld_ = false;
    bool pointerRefusalTold_ = false;
};

}  // namespace torvenik
