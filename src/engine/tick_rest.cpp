#include "engine/tick_rest.h"

#include "engine/measure_engine.h"

namespace torvenik {

bool TickNeedsRhythm(const EngineState& state, const TickFacts& facts) {
    // Within the hide delay a held click turns into a start when the delay runs out; the
    // delay is short, so it simply keeps the rhythm.
    // A held F3 keeps the rhythm until it is seen up: its next press must read as new.
    return state.Measuring || state.Paused || state.CapturingScale || state.StraightPending ||
           state.ScaleBarKeyHeld || facts.straightResultShown ||
           HideDelayRunning(facts.clock, state.HideClickTime) || facts.helpViewerPolled ||
           facts.inputActive;
}

bool TickRest::AfterTick(const EngineState& state, const TickFacts& facts) {
    const bool moved = !hasCursor_ || facts.cursor != cursor_;
    hasCursor_ = true;
    cursor_ = facts.cursor;
    quiet_ = (moved || TickNeedsRhythm(state, facts)) ? 0 : quiet_ + 1;
    return quiet_ >= kQuietTicksBeforeRest;
}

}  // namespace torvenik
