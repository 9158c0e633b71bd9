#pragma once
// Presses of the engine's six inputs between two ticks, from the X server's own key and
// button events. The tick reads the key states once every 50 ms; a Shift or Ctrl tapped
// for less than that can go down and up between two readings and be missed. The server
// reports every press (XInput 2 raw events on the root window, delivered whatever window
// has the focus and whatever grab is active), and a press seen here counts as down at the
// next tick.
// The same connection tells the engine when to wake from rest: while it rests the latch also
// asks for raw pointer motion, the help viewer's window reports its changes here, and any
// event makes the connection's file descriptor readable.
#include <array>
#include <cstddef>
#include <map>

#include "base/geometry.h"
#include "base/input_key.h"

typedef struct _XDisplay Display;

namespace torvenik {

class KeyPressLatch {
  public:
    // Opens a connection of its own for the events and asks for raw key and button presses.
    // Without XInput 2 the latch stays empty (one line on standard error says so).
    KeyPressLatch();
    ~KeyPressLatch();
    KeyPressLatch(const KeyPressLatch&) = delete;
    KeyPressLatch& operator=(const KeyPressLatch&) = delete;

    bool Active() const { return display_ != nullptr; }
    // The connection's file descriptor, readable when the server has sent events; -1 when
    // not active.
    int Fd() const;
    // Takes in the presses the server has reported since the last call; true when any event
    // came (a press of any key or button, a motion while motion is watched, a change of a
    // watched window).
    bool Collect();
    // Pressed since the last Clear().
    bool Pressed(InputKey key) const { return pressed_[static_cast<std::size_t>(key)]; }
    // Any key or button pressed since the last Clear(), not only the engine's six.
    bool AnyPressed() const { return anyPressed_; }
    // A key that is none of the engine's six (a letter, Tab) pressed since the last Clear().
    bool OtherKeyPressed() const { return otherKeyPressed_; }
    void Clear() {
        pressed_ = {};
        anyPressed_ = false;
        otherKeyPressed_ = false;
    }
    // Asks for raw pointer motion and for changes of the top-level windows too, or no
    // longer; the request has reached the server when this returns, so a motion after it is
    // reported.
    void WatchMotion(bool on);
    // Asks for another program's window to be reported when it closes, is mapped or unmapped
    // or changes a property (its minimised state); false when it is gone already.
    bool WatchWindow(unsigned long window);

    // Counts the pointer's steps from now on (raw motion: each motion of a mouse as far as
    // the pointer went, whichever window it is over), or no longer; each count starts at
    // nought.
    void CountSteps(bool on);
    // The steps counted so far, summed, in pixels of the X screen: every motion the server
    // had reported when asked (one round trip).
    Point Steps();

  private:
    void SelectEvents();
    // The source device moves the pointer by steps (relative x and y), as a mouse does; an
    // absolute device (a tablet) reports places, which are no steps.
    bool MovesBySteps(int device);

    Display* display_ = nullptr;
    bool watchingMotion_ = false;
    bool countingSteps_ = false;
    double stepX_ = 0, stepY_ = 0;
    std::map<int, bool> movesBySteps_;  // by source device
    int opcode_ = 0;
    std::array<bool, kInputKeyCount> pressed_{};
    bool anyPressed_ = false;
    bool otherKeyPressed_ = false;
};

}  // namespace torvenik
