#pragma once
// When the engine's ticks may stop. A tick's outcome depends on the engine's state, the
// pointer, six inputs and the clock; at rest, with nothing measured and the pointer still,
// a tick only repeats the one before, and waking every 50 ms for it keeps a laptop's
// processor out of its deep idle states. TickRest says after each tick whether the next one
// could differ without anything new from the X server (a pointer motion, a key or button
// press, a change in one of our windows); the pacer then sleeps until such news wakes it.
#include <cstdint>

#include "base/geometry.h"
#include "base/input_key.h"
#include "engine/engine_state.h"

namespace torvenik {

// Ticks in a row that could change nothing before the pacer sleeps. The first tick that
// finds the pointer still shows the readout or places the scale label; the one after lets
// what the user's last key or click did in our own windows (which Qt handles a moment
// after the X server reported the press that woke us) reach the overlay.
inline constexpr int kQuietTicksBeforeRest = 2;

// The inputs whose holding keeps the rhythm: held, they turn into a start or an end as soon
// as a guard lets them (the hide delay running out, a dialog of ours closing). Space, Esc
// and F2 do the same on every tick they are held, so their press alone counts; these
// three also come with the one pointer query a tick makes anyway.
inline constexpr InputKey kHeldInputsThatCount[] = {InputKey::Shift, InputKey::Ctrl,
                                                    InputKey::LeftButton};

// What the tick saw that the engine's state does not hold.
struct TickFacts {
    Point cursor;                      // where the tick read the pointer
    bool inputActive = false;          // one of kHeldInputsThatCount down, or any key or
                                       // button pressed since the tick before
    bool straightResultShown = false;  // BtnHide visible
    bool helpViewerPolled = false;     // the help viewer is open and its window can only be
                                       // polled (still sought, or no X watch on it)
    uint32_t clock = 0;                // the 32-bit millisecond clock at the tick
};

// Whether the engine's state alone asks for more ticks: anything being measured (a road,
// running or paused, a scale capture, a straight first point), a straight result with its
// hide delay, the help viewer's window to poll, or an input held.
bool TickNeedsRhythm(const EngineState& state, const TickFacts& facts);

// Counts the quiet ticks; one per engine.
class TickRest {
  public:
    // After each tick: true once kQuietTicksBeforeRest ticks in a row found the pointer where
    // the tick before left it and nothing that needs the rhythm.
    bool AfterTick(const EngineState& state, const TickFacts& facts);
    // The rest ended: the count starts afresh, so a wake-up gets the same two quiet ticks.
    void Woken() { quiet_ = 0; }

  private:
    bool hasCursor_ = false;
    Point cursor_;
    int quiet_ = 0;
};

}  // namespace torvenik
