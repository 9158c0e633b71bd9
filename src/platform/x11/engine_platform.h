#pragma once
// What the measuring engine asks of the desktop on every tick, as one interface the engine
// bridge reads: the global pointer and keys, the clock, screens, panels, other windows'
// states, and the system pointer it changes. The X11 implementation answers a whole tick
// from one pointer query (and one keymap read when Space, Esc or F2 is asked for).
#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/input_key.h"

class QWidget;

namespace torvenik {

// How a read of the screen's pixels may get them.
enum class ScreenRead {
    Once,        // on the user's demand: may ask the desktop for its picture and wait for it
    EveryMotion  // as the pointer moves: only what the X server holds, at once
};

// The inputs the engine polls and the pointer it changes, as the X server gives them.
// Tests stand in a scripted fake.
class EnginePlatform {
  public:
    virtual ~EnginePlatform() = default;
    virtual Point CursorPos() = 0;
    // The X server knows where the pointer is (see PointerState::onWindow).
    virtual bool PointerOnWindow() { return true; }
    // A picture of the screen is being taken (see TickInputs::PictureBeingTaken).
    virtual bool PictureBeingTaken() { return false; }
    virtual bool KeyDown(InputKey key) = 0;
    virtual uint32_t Clock() = 0;                  // the 32-bit millisecond clock
    virtual WindowRect ScreenRectAt(Point p) = 0;  // the screen that holds p
    // Desktop panels (docks); may be answered from a reading up to a second old.
    virtual std::vector<WindowRect> DockRects() = 0;
    // The pixels in `area` (device pixels of the whole X screen) as the user sees them
    // there, black beyond the pointer's monitor; with ScreenRead::Once on a Wayland session
    // through the desktop's picture. Null when they cannot be read.
    virtual QImage ScreenPixels(const WindowRect& area, ScreenRead read) = 0;
    virtual bool IsForeground(QWidget* window) = 0;
    // The server's keyboard focus is in the window (asked of the server; see HasInputFocus).
    virtual bool HasInputFocus(QWidget* /*window*/) { return false; }
    virtual bool WindowExists(unsigned long window) = 0;     // false for 0
    virtual bool WindowMinimized(unsigned long window) = 0;  // false for 0 or a gone window
    // The pointer picture: a cursor file's, or the user's own arrow back. While the pointer
    // is held it shows over every window; otherwise it replaces the arrow of every program
    // that loads its arrow by name.
    virtual void SetPointer(const std::string& cursorFile) = 0;
    virtual void RestorePointer() = 0;
    // Holds Space, Esc and Ctrl and the pointer for this program (the engine's
    // HoldKeysAndPointer), or lets them go. Called after every tick; cheap when nothing
    // changes. A key or the pointer that another program holds is left to it.
    virtual void HoldKeysAndPointer(bool /*hold*/) {}
    // Between these two calls the platform may answer every cursor and key read from one
    // reading of the server (a tick reads its inputs as of its start); the bridge ends and
    // begins a new snapshot after pumping messages, where the inputs may have changed.
    virtual void BeginInputSnapshot() {}
    virtual void EndInputSnapshot() {}
    // Within a snapshot a key also reads down when it was pressed since the presses were
    // last forgotten, even if it is up again: a tap shorter than a tick still counts once.
    // ForgetKeyPresses forgets every press so far, also those the server has reported
    // but no snapshot has read yet: while a dialog of ours holds the ticks (what is typed
    // there is not for the engine).
    virtual void ForgetKeyPresses() {}
    // After a tick: forgets the presses the tick's snapshots read. A press that came while
    // the tick ran waits for the next tick: a Tab typed a moment after the Shift that
    // started a road is what shows that Shift to be typing.
    virtual void ForgetReadKeyPresses() { ForgetKeyPresses(); }
    // Any key or button pressed anywhere since the presses were last forgotten, not only the
    // engine's six (a user typing or clicking in one of our windows).
    virtual bool AnyPressSince() { return false; }
    // A key other than the engine's six pressed since the presses were last forgotten.
    virtual bool OtherKeyPressSince() { return false; }

    // Rest: the engine stops ticking until the X server reports a pointer motion, a press, a
    // top-level window mapped, unmapped, moved or restacked, or a change of a watched window.
    // Rest(tickCursor) starts watching for them and answers false, staying awake, when it
    // cannot watch (no XInput 2: the engine goes on polling) or when the pointer has left
    // tickCursor or an input arrived since the tick. While resting, the first report calls
    // the wake handler once and ends the rest.
    virtual bool Rest(Point /*tickCursor*/) { return false; }
    virtual void SetWakeHandler(std::function<void()> /*onWake*/) {}
    // From now on a change of another program's window (closed, minimised, restored) ends a
    // rest like a press does; false when it cannot be watched (gone, or no X connection of
    // the latch): then the engine keeps polling it.
    virtual bool WatchWindow(unsigned long /*window*/) { return false; }

    // Counts the pointer's own steps from now on (each motion of the mouse as far as the
    // pointer went, reported whichever window it is over), or no longer; each count starts
    // at nought.
    virtual void CountPointerSteps(bool /*on*/) {}
    // The steps counted so far, summed, in device pixels: every motion the X server had
    // reported when asked. (0, 0) where they cannot be counted (no XInput 2).
    virtual Point PointerSteps() { return {0, 0}; }
};
// The X11 inputs (global keys and pointer, docks, foreground, windows) and the system
// pointer.
std::unique_ptr<EnginePlatform> MakeX11EnginePlatform();

}  // namespace torvenik
