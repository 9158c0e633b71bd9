#include "engine/frozen_screen_flow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/event_keys.h"
#include "engine/frozen_banner.h"
#include "engine/measure_engine.h"
#include "fake_engine_host.h"

namespace torvenik {
namespace {

using K = InputKey;
using Phase = FrozenPhase;

// Records what the flow asks of the windows, in order.
class RecordingHost : public FrozenScreenHost {
  public:
    bool mainShown = true;
    InputSource source = InputSource::Live;
    std::vector<std::string> calls;

    bool MainWindowShown() override { return mainShown; }
    void HideMainWindow() override {
        mainShown = false;
        calls.push_back("hide main");
    }
    void ShowMainWindow() override {
        mainShown = true;
        calls.push_back("show main");
    }
    void HideOverlay() override { calls.push_back("hide overlay"); }
    void ShowOverlay() override { calls.push_back("show overlay"); }
    void TakePicture() override { calls.push_back("take"); }
    void ShowPicture() override { calls.push_back("show picture"); }
    void HidePicture() override { calls.push_back("hide picture"); }
    void ClosePicture() override { calls.push_back("close picture"); }
    void ReportPictureFailure(const std::string& why, bool startTakenBack) override {
        calls.push_back("report " + why + (startTakenBack ? " (taken back)" : ""));
    }
    void SetInputSource(InputSource s) override { source = s; }
    void MoveStartTo(Point p) override {
        calls.push_back("move start " + std::to_string(p.x) + "," + std::to_string(p.y));
        if (onMoveStart) onMoveStart(p);
    }
    std::function<void(Point)> onMoveStart;  // the engine's own move, where a test has one
    void StartOneStepBefore(Point p) override {
        calls.push_back("one step before " + std::to_string(p.x) + "," + std::to_string(p.y));
        if (onStepBefore) onStepBefore(p);
    }
    std::function<void(Point)> onStepBefore;
    // The pointer's steps while counted: a test adds them as the pointer moves.
    bool counting = false;
    Point steps{0, 0};
    void CountPointerSteps(bool on) override {
        counting = on;
        steps = {0, 0};
    }
    Point PointerSteps() override { return steps; }
    void TakeBackStart() override {
        calls.push_back("take back");
        if (onTakeBack) onTakeBack();
    }
    std::function<void()> onTakeBack;  // the engine's own take-back, where a test has one
    void AskToStartAgain() override { calls.push_back("ask to start again"); }

    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }
};

using Calls = std::vector<std::string>;

// Engine states as the flow sees them.
constexpr EngineActivity kIdle{};
constexpr EngineActivity kRunning{true, false, false, false};
constexpr EngineActivity kPaused{true, true, false, false};
constexpr EngineActivity kCaptureWhilePaused{true, true, true, false};
// The tick that ends a scale capture restores the saved row with Measuring false; a
// paused road still waits (Paused).
constexpr EngineActivity kCaptureEndedWhilePaused{false, true, false, false};
constexpr EngineActivity kCapturing{false, false, true, false};
constexpr EngineActivity kStraightPending{false, false, false, true};

// Brings a flow into a phase through its public operations.
void Reach(FrozenScreenFlow& flow, Phase phase) {
    if (phase == Phase::Off) return;
    flow.Start();
    if (phase == Phase::Taking) return;
    flow.PictureTaken();
    if (phase == Phase::Frozen) return;
    flow.AfterTick(kRunning, kPaused, {});
    ASSERT_EQ(flow.Phase(), Phase::Paused);
}

TEST(FrozenScreenFlow, EachPhaseTakesItsInputsFromItsSource) {
    const struct {
        Phase phase;
        InputSource source;
    } cases[] = {
        {Phase::Off, InputSource::Live},
        {Phase::Taking, InputSource::Held},
        {Phase::Frozen, InputSource::FrozenWindow},
        {Phase::Paused, InputSource::Live},
    };
    for (const auto& c : cases) {
        RecordingHost host;
        FrozenScreenFlow flow(host);
        Reach(flow, c.phase);
        EXPECT_EQ(flow.Phase(), c.phase);
        EXPECT_EQ(InputSourceOf(c.phase), c.source);
        EXPECT_EQ(host.source, c.source) << static_cast<int>(c.phase);
    }
}

TEST(FrozenScreenFlow, StartTakesThePictureWithoutOurWindowsAndShowsItUnderTheOverlay) {
    RecordingHost host;
    FrozenScreenFlow flow(host);
    EXPECT_TRUE(flow.Start());
    EXPECT_EQ(host.Take(), (Calls{"hide main", "hide overlay", "take"}));
    EXPECT_FALSE(flow.Start()) << "a second start while the picture is taken";
    flow.PictureTaken();
    EXPECT_EQ(host.Take(), (Calls{"show picture", "show overlay"}));
    EXPECT_FALSE(flow.Start()) << "a start while the picture is shown";
    EXPECT_TRUE(host.Take().empty());
    // A picture that arrives late, after the phase moved on, is ignored.
    flow.PictureTaken();
    EXPECT_TRUE(host.Take().empty());
}

TEST(FrozenScreenFlow, MinimisedMainWindowIsLeftAlone) {
    RecordingHost host;
    host.mainShown = false;
    FrozenScreenFlow flow(host);
    flow.Start();
    flow.PictureTaken();
    flow.AfterTick(kIdle, kIdle, {false, true});  // Esc
    EXPECT_EQ(host.Take(),
              (Calls{"hide overlay", "take", "show picture", "show overlay", "close picture"}));
}

TEST(FrozenScreenFlow, TicksOnThePictureDecideWhereTheUserGoes) {
    // A table of cases, one a line (clang-format would give a field a line).
    // clang-format off
    const struct Case {
        const char* name;
        EngineActivity before, after;
        FrozenKeys keys;
        Phase to;
        Calls calls;
    } cases[] = {
        {"armed, nothing pressed", kIdle, kIdle, {}, Phase::Frozen, {}},
        {"measuring goes on", kRunning, kRunning, {}, Phase::Frozen, {}},
        {"Shift starts a road", kIdle, kRunning, {}, Phase::Frozen, {}},
        {"Ctrl ends the road", kRunning, kIdle, {true, false}, Phase::Off,
         {"close picture", "show main"}},
        {"a click in click mode ends the road", kRunning, kIdle, {}, Phase::Off,
         {"close picture", "show main"}},
        {"Ctrl with nothing measured", kIdle, kIdle, {true, false}, Phase::Off,
         {"close picture", "show main"}},
        {"Esc with nothing measured", kIdle, kIdle, {false, true}, Phase::Off,
         {"close picture", "show main"}},
        {"Esc leaves a running road to the live desktop", kRunning, kRunning, {false, true},
         Phase::Off, {"close picture"}},
        {"Ctrl shows the straight result", kStraightPending, kIdle, {true, false}, Phase::Off,
         {"close picture", "show main"}},
        {"Ctrl ends a scale capture", kCapturing, kIdle, {true, false}, Phase::Off,
         {"close picture", "show main"}},
        {"Space pauses", kRunning, kPaused, {}, Phase::Paused, {"hide picture", "show main"}},
        {"a capture during a pause ends back in the pause", kCaptureWhilePaused,
         kCaptureEndedWhilePaused, {true, false}, Phase::Paused, {"hide picture", "show main"}},
        {"Esc during a capture returns to the pause", kCaptureWhilePaused, kCaptureWhilePaused,
         {false, true}, Phase::Paused, {"hide picture", "show main"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        RecordingHost host;
        FrozenScreenFlow flow(host);
        Reach(flow, Phase::Frozen);
        host.Take();
        flow.AfterTick(c.before, c.after, c.keys);
        EXPECT_EQ(flow.Phase(), c.to) << c.name;
        EXPECT_EQ(host.Take(), c.calls) << c.name;
    }
}

TEST(FrozenScreenFlow, TicksDuringAPauseTakeANewPictureOnlyForAStart) {
    // A table of cases, one a line (clang-format would give a field a line).
    // clang-format off
    const struct Case {
        const char* name;
        EngineActivity before, after;
        Phase to;
        Calls calls;
    } cases[] = {
        {"still paused", kPaused, kPaused, Phase::Paused, {}},
        {"Shift resumes", kPaused, kRunning, Phase::Taking, {"hide overlay", "take"}},
        {"Shift starts a scale capture", kPaused, kCaptureWhilePaused, Phase::Taking,
         {"hide main", "hide overlay", "take"}},
        {"the paused road discarded", kPaused, kIdle, Phase::Off, {"close picture"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        RecordingHost host;
        FrozenScreenFlow flow(host);
        Reach(flow, Phase::Paused);
        host.Take();
        // A resume hides the main window itself (the engine); a capture leaves it shown.
        host.mainShown = !c.after.Running();
        flow.AfterTick(c.before, c.after, {});
        EXPECT_EQ(flow.Phase(), c.to) << c.name;
        EXPECT_EQ(host.Take(), c.calls) << c.name;
    }
}

TEST(FrozenScreenFlow, FailedPictureReturnsWhereTheUserWasAndSaysWhy) {
    {
        RecordingHost host;
        FrozenScreenFlow flow(host);
        flow.Start();
        host.Take();
        flow.PictureFailed("no X screen");
        EXPECT_EQ(flow.Phase(), Phase::Off);
        EXPECT_EQ(host.source, InputSource::Live);
        EXPECT_EQ(host.Take(),
                  (Calls{"close picture", "show overlay", "show main", "report no X screen"}));
    }
    {
        // Asked for from a pause: back to the pause, its picture kept for the next start.
        RecordingHost host;
        FrozenScreenFlow flow(host);
        Reach(flow, Phase::Paused);
        EXPECT_TRUE(flow.Start());
        host.Take();
        flow.PictureFailed("portal refused");
        EXPECT_EQ(flow.Phase(), Phase::Paused);
        EXPECT_EQ(host.Take(), (Calls{"show overlay", "show main", "report portal refused"}));
    }
    {
        // A resume whose picture fails goes on over the live desktop.
        RecordingHost host;
        FrozenScreenFlow flow(host);
        Reach(flow, Phase::Paused);
        host.mainShown = false;  // the engine hid it at the resume
        flow.AfterTick(kPaused, kRunning, {});
        host.Take();
        flow.PictureFailed("gone");
        EXPECT_EQ(flow.Phase(), Phase::Off);
        EXPECT_EQ(host.Take(), (Calls{"close picture", "show overlay", "report gone"}));
    }
    {
        // A menu start on a Wayland session has nothing to take back.
        RecordingHost host;
        FrozenScreenFlow flow(host, LiveDesktop::PartlySeen);
        flow.Start();
        host.Take();
        flow.PictureFailed("refused");
        EXPECT_EQ(host.Take(),
                  (Calls{"close picture", "show overlay", "show main", "report refused"}));
    }
}

TEST(FrozenScreenFlow, LeaveClosesThePictureFromAnyPhase) {
    const struct {
        Phase from;
        Calls calls;
    } cases[] = {
        {Phase::Off, {}},
        {Phase::Taking, {"close picture", "show overlay", "show main"}},
        {Phase::Frozen, {"close picture", "show main"}},
        {Phase::Paused, {"close picture"}},
    };
    for (const auto& c : cases) {
        RecordingHost host;
        FrozenScreenFlow flow(host);
        Reach(flow, c.from);
        host.Take();
        flow.Leave();
        EXPECT_EQ(flow.Phase(), Phase::Off);
        EXPECT_EQ(host.source, InputSource::Live);
        EXPECT_EQ(host.Take(), c.calls) << static_cast<int>(c.from);
    }
}

// The real engine on the picture: the keys come from the frozen window's events while the
// picture is shown, from the desktop while paused, and from nowhere while a picture is
// taken; the road keeps every stretch.
TEST(FrozenScreenFlow, RoadMeasuredOnThePictureWithAPauseKeepsEveryStretch) {
    test::FakeEngineHost engineHost;
    engineHost.currentLeg = 0;
    engineHost.scaleMetres = 500;  // over 50 pixels: 10 metres per pixel
    MeasureEngine engine(engineHost);
    RecordingHost host;
    FrozenScreenFlow flow(host);
    EventKeys frozenKeys;  // what the frozen window's events said
    Point frozenPointer{0, 0};
    Point lastPointer{0, 0};  // what a held pointer keeps reading

    engineHost.clock = 1000;
    engine.Start();
    // One tick with the inputs of the flow's source, then the flow follows it.
    const auto tick = [&] {
        const InputSource source = host.source;
        if (source != InputSource::Live) {
            engineHost.keys.clear();
            if (source == InputSource::FrozenWindow) {
                for (K k : {K::Shift, K::Ctrl, K::Space, K::Esc, K::F2, K::LeftButton})
                    engineHost.keys[k] = frozenKeys.Down(k);
                engineHost.cursor = frozenPointer;
            } else {
                engineHost.cursor = lastPointer;
            }
        }
        const EngineActivity before = EngineActivity::Of(engine.State());
        engineHost.clock += 50;
        ASSERT_TRUE(engine.Idle());
        flow.AfterTick(before, EngineActivity::Of(engine.State()),
                       {frozenKeys.Down(K::Ctrl), frozenKeys.Down(K::Esc)});
        frozenKeys.Forget();
        lastPointer = engineHost.cursor;
    };

    flow.Start();
    flow.PictureTaken();
    frozenPointer = {100, 100};
    frozenKeys.Press(K::Shift);
    frozenKeys.Release(K::Shift);  // a tap between two ticks
    tick();
    ASSERT_TRUE(engine.State().Measuring);
    frozenPointer = {130, 140};  // 50 pixels
    tick();
    frozenKeys.Press(K::Space);
    tick();
    frozenKeys.Release(K::Space);
    EXPECT_EQ(flow.Phase(), Phase::Paused);
    EXPECT_EQ(host.source, InputSource::Live);

    // The user scrolls the live map; the desktop's Shift resumes from where the pointer is.
    engineHost.keys.clear();  // Space was let go
    engineHost.cursor = {400, 400};
    tick();
    engineHost.keys[K::Shift] = true;
    tick();
    EXPECT_EQ(flow.Phase(), Phase::Taking);
    engineHost.cursor = {900, 900};  // the global pointer is not read while taking
    tick();
    frozenPointer = {400, 400};
    flow.PictureTaken();
    tick();
    frozenPointer = {430, 360};  // 50 pixels
    tick();
    frozenKeys.Press(K::Ctrl);
    tick();
    EXPECT_EQ(flow.Phase(), Phase::Off);
    ASSERT_EQ(engineHost.stores.size(), 1u);
    EXPECT_EQ(engineHost.stores[0].first, 0);
    EXPECT_NEAR(static_cast<double>(engineHost.stores[0].second), 1000.0, 1e-9);
}

// A Wayland session: a start on the live desktop takes a picture and what it started goes
// on there; whatever happens, something left running has the main window back for its keys.
TEST(FrozenScreenFlow, PartlySeenDesktopMovesLiveStartsOntoAPicture) {
    // A table of cases, one a line (clang-format would give a field a line).
    // clang-format off
    const struct Case {
        const char* name;
        LiveDesktop live;
        EngineActivity after;
        bool mainShownAfterStart;  // the engine hides it for a road
        Phase to;
        Calls calls;
    } cases[] = {
        {"Shift starts a road", LiveDesktop::PartlySeen, kRunning, false, Phase::Taking,
         {"hide overlay", "take"}},
        {"a scale capture", LiveDesktop::PartlySeen, kCapturing, true, Phase::Taking,
         {"hide main", "hide overlay", "take"}},
        {"a straight first point", LiveDesktop::PartlySeen, kStraightPending, true,
         Phase::Taking, {"hide main", "hide overlay", "take"}},
        {"an X11 session measures live", LiveDesktop::Seen, kRunning, false, Phase::Off, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        RecordingHost host;
        FrozenScreenFlow flow(host, c.live);
        host.mainShown = c.mainShownAfterStart;
        flow.AfterTick(kIdle, c.after, {});
        EXPECT_EQ(flow.Phase(), c.to) << c.name;
        EXPECT_EQ(host.Take(), c.calls) << c.name;
        if (c.to != Phase::Taking) continue;
        EXPECT_EQ(host.source, InputSource::Held) << c.name;
        flow.PointerOnPicture({7, 8});  // too early: the picture is not shown yet
        flow.PictureTaken();
        flow.PointerOnPicture({300, 200});
        flow.PointerOnPicture({310, 200});  // only the first report moves the start
        EXPECT_EQ(host.Take(), (Calls{"show picture", "show overlay", "move start 300,200"}))
            << c.name;
    }
}

// Where the road starts when the desktop tells the X server where the pointer is over the
// picture: as the picture appears (GNOME, sway), perhaps handing on with it a step the X
// server held back since the pointer left an X window; or only at the pointer's first
// motion over it (KDE, sway now and then), one step on from where the user pressed Shift,
// the hand going on moving. Only then does the start go back by that step.
TEST(FrozenScreenFlow, LiveStartGoesBackByTheFirstStepOnlyWhenTheHandMovesOn) {
    const struct Case {
        const char* name;
        Point stepsWithReport;
        Point report;
        Point stepsAtTicks[3];  // the steps counted so far, at each tick after the report
        Calls calls;
    } cases[] = {
        {"told as the picture shows", {0, 0}, {300, 200}, {}, {"move start 300,200"}},
        {"told as the picture shows, with a step held back",
         {20, 16},
         {300, 200},
         {{20, 16}, {20, 16}, {20, 16}},
         {"move start 300,200"}},
        {"told at the first motion, the hand going on",
         {6, -8},
         {306, 192},
         {{6, -8}, {12, -16}, {12, -16}},
         {"move start 306,192", "one step before 300,200"}},
        {"the hand going on only after three ticks",
         {6, -8},
         {306, 192},
         {{6, -8}, {6, -8}, {6, -8}},
         {"move start 306,192"}},
    };
    for (const Case& c : cases) {
        RecordingHost host;
        FrozenScreenFlow flow(host, LiveDesktop::PartlySeen);
        host.mainShown = false;
        flow.AfterTick(kIdle, kRunning, {});
        EXPECT_FALSE(host.counting) << c.name << ": counted before the picture showed";
        flow.PictureTaken();
        ASSERT_TRUE(host.counting) << c.name;
        host.steps = c.stepsWithReport;
        host.Take();
        flow.PointerOnPicture(c.report);
        if (c.stepsWithReport != Point{0, 0}) {
            for (const Point steps : c.stepsAtTicks) {
                host.steps = steps;
                flow.AfterTick(kRunning, kRunning, {});
            }
        }
        EXPECT_EQ(host.Take(), c.calls) << c.name;
        EXPECT_FALSE(host.counting) << c.name << ": still counting";
        host.steps = {40, 0};  // the road goes on: nothing more to decide
        flow.AfterTick(kRunning, kRunning, {});
        EXPECT_TRUE(host.Take().empty()) << c.name;
    }
    {
        // Nothing waits for the pointer's place (a start on the picture itself, from the
        // menu): no steps are counted.
        RecordingHost host;
        FrozenScreenFlow flow(host, LiveDesktop::PartlySeen);
        Reach(flow, Phase::Frozen);
        EXPECT_FALSE(host.counting);
    }
    {
        // The picture is left while the steps are still watched: counting ends with it.
        RecordingHost host;
        FrozenScreenFlow flow(host, LiveDesktop::PartlySeen);
        host.mainShown = false;
        flow.AfterTick(kIdle, kRunning, {});
        flow.PictureTaken();
        host.steps = {3, 4};
        flow.PointerOnPicture({103, 104});
        ASSERT_TRUE(host.counting);
        flow.Leave();
        EXPECT_FALSE(host.counting);
    }
}

TEST(FrozenScreenFlow, PartlySeenDesktopNeverLeavesARunningRoadWithoutTheMainWindow) {
    {
        // No picture for a live start: the start is taken back (the engine shows the main
        // window again for a road), and nothing runs on over the live desktop.
        RecordingHost host;
        FrozenScreenFlow flow(host, LiveDesktop::PartlySeen);
        host.mainShown = false;
        flow.AfterTick(kIdle, kRunning, {});
        host.Take();
        flow.PictureFailed("no answer");
        EXPECT_EQ(flow.Phase(), Phase::Off);
        EXPECT_EQ(host.Take(), (Calls{"take back", "close picture", "show overlay",
                                      "report no answer (taken back)"}));
        flow.PointerOnPicture({1, 1});
        EXPECT_TRUE(host.Take().empty()) << "no start to move after the failure";
    }
    {
        // A scale capture the flow hid the main window for: taken back, the window shown.
        RecordingHost host;
        FrozenScreenFlow flow(host, LiveDesktop::PartlySeen);
        flow.AfterTick(kIdle, kCapturing, {});
        host.Take();
        flow.PictureFailed("refused");
        EXPECT_EQ(host.Take(), (Calls{"take back", "close picture", "show overlay", "show main",
                                      "report refused (taken back)"}));
    }
    {
        // A resume from the pause on the live desktop: back to the pause, its picture kept.
        RecordingHost host;
        FrozenScreenFlow flow(host, LiveDesktop::PartlySeen);
        Reach(flow, Phase::Paused);
        host.mainShown = false;
        flow.AfterTick(kPaused, kRunning, {});
        host.Take();
        flow.PictureFailed("gone");
        EXPECT_EQ(flow.Phase(), Phase::Paused);
        EXPECT_EQ(host.source, InputSource::Live);
        EXPECT_EQ(host.Take(), (Calls{"take back", "show overlay", "report gone (taken back)"}));
    }
    {
        // Esc leaves the road running on the live desktop: with the main window.
        RecordingHost host;
        FrozenScreenFlow flow(host, LiveDesktop::PartlySeen);
        host.mainShown = false;
        flow.AfterTick(kIdle, kRunning, {});
        flow.PictureTaken();
        host.Take();
        flow.AfterTick(kRunning, kRunning, {false, true});
        EXPECT_EQ(flow.Phase(), Phase::Off);
        EXPECT_EQ(host.Take(), (Calls{"close picture", "show main"}));
    }
    {
        // The desktop asked the user first: the pointer went to its dialog, so the start is
        // taken back (hiding the main window the take-back showed) and begun again on the
        // picture, never moved to wherever the pointer comes back.
        RecordingHost host;
        FrozenScreenFlow flow(host, LiveDesktop::PartlySeen);
        host.mainShown = false;
        flow.AfterTick(kIdle, kRunning, {});
        host.onTakeBack = [&] { host.mainShown = true; };
        host.Take();
        flow.PictureTaken(true);
        EXPECT_EQ(flow.Phase(), Phase::Frozen);
        EXPECT_EQ(host.Take(), (Calls{"take back", "hide main", "show picture", "show overlay",
                                      "ask to start again"}));
        flow.PointerOnPicture({300, 200});
        EXPECT_TRUE(host.Take().empty()) << "a start moved after the dialog";
        flow.AfterTick(kIdle, kIdle, {false, true});  // Esc: the main window comes back
        EXPECT_EQ(host.Take(), (Calls{"close picture", "show main"}));
    }
    {
        // A resume from a pause on the live desktop moves to the pointer on the new picture.
        RecordingHost host;
        FrozenScreenFlow flow(host, LiveDesktop::PartlySeen);
        Reach(flow, Phase::Paused);
        host.mainShown = false;
        flow.AfterTick(kPaused, kRunning, {});
        flow.PictureTaken();
        host.Take();
        flow.PointerOnPicture({5, 6});
        EXPECT_EQ(host.Take(), (Calls{"move start 5,6"}));
    }
}

// The real engine on a Wayland session: Shift on the live desktop read where the X server
// last saw the pointer (over one of its windows), far from the map the user pointed at; on
// the picture the start moves to the pointer and what was measured counts from there.
TEST(FrozenScreenFlow, LiveStartOnAPartlySeenDesktopMeasuresFromThePointerOnThePicture) {
    enum class What { Road, Scale, Straight };
    const struct Case {
        const char* name;
        What what;
    } cases[] = {
        {"road", What::Road}, {"scale capture", What::Scale}, {"straight", What::Straight}};
    for (const Case& c : cases) {
        test::FakeEngineHost engineHost;
        engineHost.scaleMetres = 500;  // over 50 pixels: 10 metres per pixel
        engineHost.currentLeg = c.what == What::Scale ? kPixelBoxSelected : 0;
        engineHost.measureMode = c.what == What::Straight ? kStraightDistance : kRoadDistance;
        MeasureEngine engine(engineHost);
        RecordingHost host;
        FrozenScreenFlow flow(host, LiveDesktop::PartlySeen);
        EventKeys frozenKeys;
        Point frozenPointer{0, 0};
        engineHost.clock = 1000;
        engineHost.cursor = {1490, 20};  // where the X server last saw the pointer
        engine.Start();
        const auto tick = [&] {
            if (host.source == InputSource::FrozenWindow) {
                engineHost.keys.clear();
                for (K k : {K::Shift, K::Ctrl, K::Space, K::Esc, K::F2, K::LeftButton})
                    engineHost.keys[k] = frozenKeys.Down(k);
                engineHost.cursor = frozenPointer;
            }
            const EngineActivity before = EngineActivity::Of(engine.State());
            engineHost.clock += 50;
            ASSERT_TRUE(engine.Idle());
            flow.AfterTick(before, EngineActivity::Of(engine.State()),
                           {frozenKeys.Down(K::Ctrl), frozenKeys.Down(K::Esc)});
            frozenKeys.Forget();
        };
        engineHost.keys[K::Shift] = true;
        tick();
        ASSERT_EQ(flow.Phase(), Phase::Taking) << c.name;
        engineHost.keys.clear();
        flow.PictureTaken();
        ASSERT_EQ(host.source, InputSource::FrozenWindow) << c.name;
        // The picture's window reports the pointer as it appears under it.
        // KDE tells the X server where the pointer is only at its first motion over the
        // picture: the first report is one step on from where Shift was pressed.
        host.onMoveStart = [&](Point p) { engine.MoveStartTo(p); };
        host.onStepBefore = [&](Point p) { engine.StartOneStepBefore(p); };
        host.steps = {3, 4};
        frozenPointer = {103, 104};
        host.Take();
        flow.PointerOnPicture(frozenPointer);
        tick();
        host.steps = {30, 40};
        frozenPointer = {130, 140};  // 50 pixels from where Shift was pressed
        tick();
        ASSERT_EQ(host.Take(), (Calls{"move start 103,104", "one step before 100,100"})) << c.name;
        tick();
        if (c.what == What::Road) {
            // The drawn line begins at the road's start, not at the stale place.
            EXPECT_EQ(engineHost.Trace(), (std::vector<Point>{{100, 100}, {103, 104}, {130, 140}}));
        }
        frozenKeys.Press(K::Ctrl);
        tick();
        EXPECT_EQ(flow.Phase(), Phase::Off) << c.name;
        switch (c.what) {
            case What::Road:
                ASSERT_EQ(engineHost.stores.size(), 1u) << c.name;
                EXPECT_NEAR(static_cast<double>(engineHost.stores[0].second), 500.0, 1e-9);
                break;
            case What::Scale:
                EXPECT_EQ(engineHost.pixelText, "50") << c.name;
                break;
            case What::Straight:
                ASSERT_EQ(engineHost.straightResults.size(), 1u) << c.name;
                EXPECT_EQ(StraightPixels(engineHost.straightResults[0]), 50) << c.name;
                break;
        }
    }
}

// The real engine on a Wayland session, no picture for a live start: what the start began
// is undone, so the sheet, the pixel box and a pause are as before the Shift and nothing
// runs on over a desktop whose pointer and keys the program does not see.
TEST(FrozenScreenFlow, NoPictureForALiveStartLeavesEverythingAsBeforeIt) {
    enum class What { Road, Resume, Scale, Straight };
    const struct Case {
        const char* name;
        What what;
    } cases[] = {{"road", What::Road},
                 {"resume", What::Resume},
                 {"scale capture", What::Scale},
                 {"straight", What::Straight}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeEngineHost engineHost;
        engineHost.scaleMetres = 500;  // over 50 pixels: 10 metres per pixel
        engineHost.currentLeg = c.what == What::Scale ? kPixelBoxSelected : 0;
        engineHost.measureMode = c.what == What::Straight ? kStraightDistance : kRoadDistance;
        MeasureEngine engine(engineHost);
        RecordingHost host;
        host.onTakeBack = [&] { engine.TakeBackStart(); };
        FrozenScreenFlow flow(host, LiveDesktop::PartlySeen);
        engineHost.clock = 1000;
        engine.Start();
        // The picture's keys and pointer are the host's fields here; a held source reads
        // no key.
        const auto tick = [&] {
            if (host.source == InputSource::Held) engineHost.keys.clear();
            const EngineActivity before = EngineActivity::Of(engine.State());
            engineHost.clock += 50;
            ASSERT_TRUE(engine.Idle());
            flow.AfterTick(before, EngineActivity::Of(engine.State()), {});
        };
        if (c.what == What::Resume) {
            // A road measured on a picture and paused: 30 pixels, 300 metres.
            flow.Start();
            flow.PictureTaken();
            engineHost.cursor = {100, 100};
            engineHost.keys[K::Shift] = true;
            tick();
            engineHost.cursor = {130, 100};
            tick();
            engineHost.keys[K::Space] = true;
            tick();
            engineHost.keys.clear();
            ASSERT_EQ(flow.Phase(), Phase::Paused);
            tick();
        }
        const int snapshots = engineHost.snapshots;
        engineHost.cursor = {1490, 20};
        engineHost.keys[K::Shift] = true;
        tick();
        ASSERT_EQ(flow.Phase(), Phase::Taking);
        tick();
        engineHost.keys.clear();
        host.Take();
        flow.PictureFailed("refused");
        const EngineState& s = engine.State();
        EXPECT_FALSE(s.CapturingScale);
        EXPECT_FALSE(s.StraightPending);
        EXPECT_FALSE(engineHost.straightPreview.has_value());
        EXPECT_TRUE(engineHost.Trace().empty()) << "no line left on the desktop";
        EXPECT_TRUE(engineHost.mainVisible);
        switch (c.what) {
            case What::Road:
                EXPECT_FALSE(s.Measuring);
                EXPECT_EQ(engineHost.restoredLegs, 1) << "the row keeps what it held";
                EXPECT_TRUE(engineHost.sokuteiEnabled);
                EXPECT_EQ(flow.Phase(), Phase::Off);
                break;
            case What::Resume:
                EXPECT_TRUE(s.Measuring);
                EXPECT_TRUE(s.Paused);
                EXPECT_NEAR(static_cast<double>(s.CommittedMetres), 300.0, 1e-9);
                EXPECT_EQ(engineHost.snapshots, snapshots) << "the pause's own snapshot stays";
                EXPECT_EQ(flow.Phase(), Phase::Paused);
                break;
            case What::Scale:
                EXPECT_EQ(engineHost.pixelText, "50") << "the pixel box gets its text back";
                EXPECT_TRUE(engineHost.sokuteiEnabled);
                break;
            case What::Straight:
                EXPECT_TRUE(engineHost.sokuteiEnabled);
                break;
        }
        // Ticks on: nothing starts or is measured from the stale place.
        engineHost.cursor = {1600, 300};
        tick();
        tick();
        EXPECT_TRUE(engineHost.stores.empty());
        EXPECT_EQ(flow.Phase(), c.what == What::Resume ? Phase::Paused : Phase::Off);
    }
}

TEST(EventKeys, PressesCountUntilForgottenAndModifiersFollowEvents) {
    const struct Case {
        const char* name;
        void (*script)(EventKeys&);
        bool shiftAtTick, shiftAfterForget;
    } cases[] = {
        {"held", [](EventKeys& k) { k.Press(K::Shift); }, true, true},
        {"tapped between ticks",
         [](EventKeys& k) {
             k.Press(K::Shift);
             k.Release(K::Shift);
         },
         true, false},
        {"held before the window had the focus: a pointer event says so",
         [](EventKeys& k) { k.SyncModifiers(true, false); }, true, true},
        {"released while another window had the focus",
         [](EventKeys& k) {
             k.Press(K::Shift);
             k.Forget();
             k.SyncModifiers(false, false);
         },
         false, false},
        {"focus lost",
         [](EventKeys& k) {
             k.Press(K::Shift);
             k.Forget();
             k.ReleaseAll();
         },
         false, false},
    };
    for (const Case& c : cases) {
        EventKeys keys;
        c.script(keys);
        EXPECT_EQ(keys.Down(K::Shift), c.shiftAtTick) << c.name;
        EXPECT_FALSE(keys.Down(K::Ctrl)) << c.name;
        keys.Forget();
        EXPECT_EQ(keys.Down(K::Shift), c.shiftAfterForget) << c.name;
    }
}

}  // namespace
}  // namespace torvenik

namespace torvenik {
namespace {

// The banner of the frozen picture says what Shift or Ctrl does now, or why nothing can be
// measured, and always how to get back.
TEST(FrozenBannerTest, SaysWhatTheKeysDoOnThePictureAndHowToGoBack) {
    EngineState measuring, capturing, straight;
    measuring.Measuring = true;
    capturing.CapturingScale = true;
    straight.StraightPending = true;
    const struct {
        const char* name;
        FrozenBannerInputs in;
        std::string text;
    } cases[] = {
        {"row 3 armed",
         {2, 10, kRoadDistance, {}},
         "静止画です。Shiftで測定を始めると、3行目に距離が入ります。Escで元の画面に戻ります。"},
        {"nothing armed",
         {kNothingSelected, 10, kRoadDistance, {}},
         "静止画です。距離を入れる行をクリックしてください（Escで元の画面に戻ります）"},
        {"no scale",
         {0, 0, kRoadDistance, {}},
         "静止画です。縮尺を入力してください（Escで元の画面に戻ります）"},
        {"the pixel box",
         {kPixelBoxSelected, 0, kRoadDistance, {}},
         "静止画です。Shiftで縮尺の測定を始めます。Escで元の画面に戻ります。"},
        {"straight distance",
         {0, 10, kStraightDistance, {}},
         "静止画です。Shiftで直線距離の測定を始めます。Escで元の画面に戻ります。"},
        {"a road on row 1",
         {0, 10, kRoadDistance, measuring},
         "静止画です。1行目を測定中です。Ctrlで終わります。Escで測定をやめて元の画面に戻ります。"},
        {"a scale capture",
         {kPixelBoxSelected, 0, kRoadDistance, capturing},
         "静止画です。Ctrlで縮尺の測定を終わります。Escで元の画面に戻ります。"},
        {"a straight first point",
         {0, 10, kStraightDistance, straight},
         "静止画です。Ctrlで直線距離の測定を終わります。Escで元の画面に戻ります。"},
    };
    for (const auto& c : cases) EXPECT_EQ(FrozenBannerText(c.in), c.text) << c.name;
}

}  // namespace
}  // namespace torvenik
