#pragma once
// When the engine's ticks run. A single-shot precise timer is armed for the moment the
// engine's 50 ms gate opens again, so nothing spins and nothing fires while there is no
// tick to run. Qt activates a precise timer only once its time has come on the monotonic
// clock, the clock the engine's millisecond readings also come from, so the gate is open
// when the timer fires; should it ever be refused (a clock of coarser steps), the same
// timer is armed again for the gate rather than a whole period later.
// After a tick the gate may go to rest (nothing can change the next tick's outcome), and
// while a dialog of ours holds the engine the pacer rests too: the timer is not armed, and
// the program sleeps in its event loop until Wake, whose first tick runs at once when a
// period has passed since the last.
// Optionally keeps the tick log (TORVENIK_TICK_LOG).
#include <QObject>
#include <QTimer>
#include <cstdint>

#include "engine/tick_log.h"

namespace torvenik {

class TickPacer : public QObject {
    Q_OBJECT
  public:
    enum class Pass { Ticked, Closed, Busy, Held };

    // What the pacer drives: the engine's gate and its clock.
    class Gate {
      public:
        virtual ~Gate() = default;
        // One call of the gate: Ticked when a tick ran, Closed when the period has not
        // passed, Busy when a tick is already running (called from inside its pumping) or
        // the engine has not started: the running tick arms the timer when it ends. Held
        // while a modal dialog or message box of ours is open: no tick, the timer looks
        // again when Wake is called (the dialog closed), and the engine goes on from where
        // it was.
        virtual Pass TryTick() = 0;
        virtual uint32_t Clock() = 0;     // milliseconds, 32 bits, wraps
        virtual uint32_t LastTick() = 0;  // the clock at the start of the last tick
        virtual bool Measuring() = 0;     // for the tick log
        // After a tick: true when the gate has gone to rest; it then calls Wake when
        // something may change the next tick's outcome.
        virtual bool Rest() { return false; }
    };

    TickPacer(Gate& gate, uint32_t periodMs);

    // Arms the timer for the moment the gate opens: the rest of the period since LastTick,
    // at once when it has passed.
    void ArmForGate();
    // One pass through the gate; a tick that ran is logged and the timer armed for the next.
    Pass TryTick();
    // What the timer does: a pass, and when the gate was still closed, arm for it again.
    void Fire();
    // Ends a rest: arms for the gate. Nothing while not resting (the timer is armed, or a
    // running tick arms it when it ends).
    void Wake();
    bool Resting() const { return resting_; }
    const QTimer& Timer() const { return timer_; }

  private:
    Gate& gate_;
    uint32_t periodMs_;
    QTimer timer_;
    bool resting_ = false;
    // When the ticks ran, kept only when TORVENIK_TICK_LOG is set.
    TickLog log_ = TickLog::FromEnvironment();
};

}  // namespace torvenik
