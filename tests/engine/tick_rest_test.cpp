// When the ticks may stop: only at rest, after the pointer stayed put for two ticks.
#include "engine/tick_rest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace torvenik {
namespace {

constexpr uint32_t kNow = 500'000;

// At rest: a valid engine with nothing running, BtnHide last pressed long ago.
EngineState RestingState() {
    EngineState s;
    s.LastTick = kNow;
    s.HideClickTime = kNow - 60'000;
    return s;
}
TickFacts RestingFacts() {
    TickFacts f;
    f.cursor = {400, 300};
    f.clock = kNow;
    return f;
}

TEST(TickNeedsRhythm, AnythingMeasuredOrWatchedOrHeldKeepsTheRhythm) {
    struct Case {
        std::string what;
        std::function<void(EngineState&, TickFacts&)> set;
        bool needed;
    };
    const Case cases[] = {
        {"nothing", [](EngineState&, TickFacts&) {}, false},
        {"road running", [](EngineState& s, TickFacts&) { s.Measuring = true; }, true},
        {"road paused", [](EngineState& s, TickFacts&) { s.Measuring = s.Paused = true; }, true},
        // A scale capture during a pause sets Measuring false; the pause still waits.
        {"paused under a scale capture", [](EngineState& s, TickFacts&) { s.Paused = true; }, true},
        {"scale capture", [](EngineState& s, TickFacts&) { s.CapturingScale = true; }, true},
        // Until F3 is seen up, its next press would not read as new.
        {"F3 held", [](EngineState& s, TickFacts&) { s.ScaleBarKeyHeld = true; }, true},
        {"straight first point", [](EngineState& s, TickFacts&) { s.StraightPending = true; },
         true},
        {"straight result", [](EngineState&, TickFacts& f) { f.straightResultShown = true; }, true},
        {"hide pressed 1000 ms ago",
         [](EngineState& s, TickFacts&) { s.HideClickTime = kNow - 1000; }, true},
        {"hide pressed 1001 ms ago",
         [](EngineState& s, TickFacts&) { s.HideClickTime = kNow - 1001; }, false},
        {"hide pressed across the clock's wrap",
         [](EngineState& s, TickFacts& f) {
             s.HideClickTime = 0xffff'ff00u;
             f.clock = 0x100;
         },
         true},
        {"help viewer to poll", [](EngineState&, TickFacts& f) { f.helpViewerPolled = true; },
         true},
        {"input held or pressed", [](EngineState&, TickFacts& f) { f.inputActive = true; }, true},
    };
    for (const Case& c : cases) {
        EngineState s = RestingState();
        TickFacts f = RestingFacts();
        c.set(s, f);
        EXPECT_EQ(TickNeedsRhythm(s, f), c.needed) << c.what;
    }
}

TEST(TickRest, RestsAfterTwoQuietTicksAndStartsCountingAfreshOnAnyChange) {
    TickRest rest;
    const EngineState s = RestingState();
    TickFacts f = RestingFacts();
    EXPECT_FALSE(rest.AfterTick(s, f)) << "the first tick has no pointer to compare with";
    EXPECT_FALSE(rest.AfterTick(s, f)) << "one quiet tick";
    EXPECT_TRUE(rest.AfterTick(s, f)) << "two quiet ticks";
    EXPECT_TRUE(rest.AfterTick(s, f));

    f.cursor = {401, 300};  // moved: the label must follow, then show where it rests
    EXPECT_FALSE(rest.AfterTick(s, f));
    EXPECT_FALSE(rest.AfterTick(s, f));
    EXPECT_TRUE(rest.AfterTick(s, f));

    f.inputActive = true;  // a press counts like a move
    EXPECT_FALSE(rest.AfterTick(s, f));
    f.inputActive = false;
    EXPECT_FALSE(rest.AfterTick(s, f));
    EXPECT_TRUE(rest.AfterTick(s, f));

    EngineState measuring = s;  // a still pointer while measuring never rests
    measuring.Measuring = true;
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(rest.AfterTick(measuring, f)) << i;
    EXPECT_FALSE(rest.AfterTick(s, f)) << "the end of the measurement starts the count";
    EXPECT_TRUE(rest.AfterTick(s, f));
}

}  // namespace
}  // namespace torvenik
