// The pacer arms one precise single-shot timer for the moment the engine's gate opens.
#include "windows/overlay/tick_pacer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <vector>

#include "platform/process/ms_clock.h"

namespace torvenik {
namespace {

// A 50 ms gate over a scripted or the real millisecond clock.
class ScriptedGate : public TickPacer::Gate {
  public:
    bool realClock = false;
    uint32_t clock = 5000;
    uint32_t lastTick = 5000;
    bool busy = false;
    bool rest = false;  // what Rest answers after a tick
    std::vector<TickPacer::Pass> passes;

    TickPacer::Pass TryTick() override {
        TickPacer::Pass pass = TickPacer::Pass::Busy;
        if (!busy) {
            const uint32_t now = Clock();
            pass = now - lastTick >= 50 ? TickPacer::Pass::Ticked : TickPacer::Pass::Closed;
            if (pass == TickPacer::Pass::Ticked) lastTick = now;
        }
        passes.push_back(pass);
        return pass;
    }
    uint32_t Clock() override { return realClock ? timeGetTime() : clock; }
    uint32_t LastTick() override { return lastTick; }
    bool Measuring() override { return false; }
    bool Rest() override { return rest; }
};

TEST(TickPacer, ArmsAPreciseSingleShotTimerForTheRestOfThePeriod) {
    ScriptedGate gate;
    TickPacer pacer(gate, 50);
    struct Case {
        uint32_t since, interval;
    };
    for (const Case& c : {Case{0, 50}, Case{1, 49}, Case{49, 1}, Case{50, 0}, Case{80, 0}}) {
        gate.clock = gate.lastTick + c.since;
        pacer.ArmForGate();
        EXPECT_TRUE(pacer.Timer().isActive());
        EXPECT_EQ(pacer.Timer().interval(), static_cast<int>(c.interval)) << c.since;
    }
    gate.lastTick = 0xffff'fff0u;
    gate.clock = 0x10;  // 32 ms later, across the wrap of the 32-bit clock
    pacer.ArmForGate();
    EXPECT_EQ(pacer.Timer().interval(), 18);
    // Woken after a rest of 2^32 - 20 ms the clock reads 20 ms before the last tick: the
    // gate counts that as 20 ms since it, and the timer waits the other 30.
    gate.clock = gate.lastTick - 20;
    pacer.ArmForGate();
    EXPECT_EQ(pacer.Timer().interval(), 30);
    EXPECT_TRUE(pacer.Timer().isSingleShot());
    EXPECT_EQ(pacer.Timer().timerType(), Qt::PreciseTimer);
}

TEST(TickPacer, FireArmsForTheGateAfterATickOrARefusalButNotWhileATickRuns) {
    ScriptedGate gate;
    TickPacer pacer(gate, 50);
    gate.clock = gate.lastTick + 47;  // fired 3 ms early
    pacer.Fire();
    EXPECT_EQ(gate.passes.back(), TickPacer::Pass::Closed);
    ASSERT_TRUE(pacer.Timer().isActive());
    EXPECT_EQ(pacer.Timer().interval(), 3);

    gate.clock += 3;
    pacer.Fire();
    EXPECT_EQ(gate.passes.back(), TickPacer::Pass::Ticked);
    EXPECT_EQ(pacer.Timer().interval(), 50);

    // A fire from inside a running tick's pumping: the running tick arms when it ends.
    pacer.ArmForGate();
    const_cast<QTimer&>(pacer.Timer()).stop();
    gate.busy = true;
    gate.clock += 60;
    pacer.Fire();
    EXPECT_EQ(gate.passes.back(), TickPacer::Pass::Busy);
    EXPECT_FALSE(pacer.Timer().isActive());
}

TEST(TickPacer, RestsAfterATickTheGateLetsRestAndWakesForTheGate) {
    ScriptedGate gate;
    TickPacer pacer(gate, 50);
    gate.rest = true;
    gate.clock += 50;
    pacer.Fire();
    ASSERT_EQ(gate.passes.back(), TickPacer::Pass::Ticked);
    EXPECT_TRUE(pacer.Resting());
    EXPECT_FALSE(pacer.Timer().isActive());

    struct Case {
        uint32_t since, interval;
    };
    // Woken soon after the last tick the gate still holds; later the tick runs at once.
    for (const Case& c : {Case{20, 30}, Case{50, 0}, Case{60'000, 0}}) {
        gate.clock = gate.lastTick + c.since;
        pacer.Wake();
        EXPECT_FALSE(pacer.Resting());
        ASSERT_TRUE(pacer.Timer().isActive());
        EXPECT_EQ(pacer.Timer().interval(), static_cast<int>(c.interval)) << c.since;
        pacer.Wake();  // awake already: nothing changes
        EXPECT_EQ(pacer.Timer().interval(), static_cast<int>(c.interval)) << c.since;
        gate.clock = gate.lastTick + 50;
        pacer.Fire();
        EXPECT_TRUE(pacer.Resting());
    }
    gate.rest = false;
    pacer.Wake();
    pacer.Fire();
    EXPECT_FALSE(pacer.Resting());
    EXPECT_EQ(pacer.Timer().interval(), 50);
}

// On the real event loop and clock the precise timer never fires before the gate opens:
// every pass ticks, each at least a period after the one before.
TEST(TickPacer, RealTimerNeverFiresBeforeTheGateOpens) {
    ScriptedGate gate;
    gate.realClock = true;
    gate.lastTick = timeGetTime();
    TickPacer pacer(gate, 50);
    pacer.ArmForGate();
    const QDeadlineTimer limit(5000);
    while (gate.passes.size() < 10 && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    ASSERT_GE(gate.passes.size(), 10u) << "the timer stopped firing";
    for (TickPacer::Pass pass : gate.passes) EXPECT_EQ(pass, TickPacer::Pass::Ticked);
}

}  // namespace
}  // namespace torvenik
