#include "windows/overlay/tick_pacer.h"

#include "engine/measure_engine.h"

namespace torvenik {

TickPacer::TickPacer(Gate& gate, uint32_t periodMs) : gate_(gate), periodMs_(periodMs) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(true);
    timer_.setInterval(static_cast<int>(periodMs_));
    connect(&timer_, &QTimer::timeout, this, &TickPacer::Fire);
}

void TickPacer::ArmForGate() {
    // Measured as the gate measures it: after a rest of about 49.7 days the clock reads just
    // below LastTick again, and the gate waits for the rest of a period, so the timer must
    // too rather than fire at once again and again.
    const uint32_t since = ClockDistance(gate_.Clock(), gate_.LastTick());
    timer_.start(since >= periodMs_ ? 0 : static_cast<int>(periodMs_ - since));
}

TickPacer::Pass TickPacer::TryTick() {
    const TickLog::Clock::time_point began =
        log_.Enabled() ? TickLog::Clock::now() : TickLog::Clock::time_point{};
    const Pass pass = gate_.TryTick();
    if (pass == Pass::Ticked) {
        log_.Record(began, gate_.Measuring());
        resting_ = gate_.Rest();
        if (resting_)
            timer_.stop();
        else
            ArmForGate();
    }
    return pass;
}

void TickPacer::Wake() {
    if (!resting_) return;
    resting_ = false;
    ArmForGate();
}

void TickPacer::Fire() {
    switch (TryTick()) {
        case Pass::Closed:
            ArmForGate();
            break;
        case Pass::Held:
            resting_ = true;
            timer_.stop();
            break;
        case Pass::Ticked:
        case Pass::Busy:
            break;
    }
}

}  // namespace torvenik
