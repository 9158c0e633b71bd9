#pragma once
// The frozen-screen mode: the program takes a still picture of the whole desktop, shows it
// on every monitor in windows of its own, and the engine measures on it with the pointer
// and keys of those windows' events instead of the X server's global state. It serves maps
// that move under the pointer, and Wayland sessions, where no program may read the global
// pointer or keys. This is when the picture is taken, shown, set aside and closed, and
// where the engine's inputs come from meanwhile; the windows only carry it out.
#include <string>

#include "base/geometry.h"
#include "engine/engine_state.h"

namespace torvenik {

// Where the engine's pointer and keys come from.
enum class InputSource {
    Live,          // the X server's global pointer and keys
    Held,          // the pointer stays where it was and no key is down: a picture is taken
    FrozenWindow,  // the events of the frozen picture's windows
};

enum class FrozenPhase {
    Off,     // the live desktop
    Taking,  // our windows out of the picture; the picture is asked for
    Frozen,  // the picture is shown on every monitor; the engine measures on it
    Paused,  // a road measurement paused on the picture: the live desktop, so the user can
             // scroll the map, until the next start takes a new picture
};

InputSource InputSourceOf(FrozenPhase phase);

// What the flow follows of the engine's state, before and after each tick.
struct EngineActivity {
    bool measuring = false;
    bool paused = false;
    bool capturingScale = false;
    bool straightPending = false;

    static EngineActivity Of(const EngineState& s) {
        return {s.Measuring, s.Paused, s.CapturingScale, s.StraightPending};
    }
    bool Running() const { return measuring && !paused; }
};

// The keys of the frozen windows that were down at a tick.
struct FrozenKeys {
    bool ctrl = false;
    bool esc = false;
};

// What the flow asks of the windows.
class FrozenScreenHost {
  public:
    virtual ~FrozenScreenHost() = default;
    virtual bool MainWindowShown() = 0;  // visible and not minimised
    virtual void HideMainWindow() = 0;
    virtual void ShowMainWindow() = 0;
    // The overlay out of the picture while it is taken, and back above the picture.
    virtual void HideOverlay() = 0;
    virtual void ShowOverlay() = 0;
    // Asks for a picture of the desktop; PictureTaken or PictureFailed answers, later.
    virtual void TakePicture() = 0;
    // The picture's windows on every monitor, the one under the pointer with the keyboard
    // focus; hidden again; closed with the picture dropped.
    virtual void ShowPicture() = 0;
    virtual void HidePicture() = 0;
    virtual void ClosePicture() = 0;
    // Tells the user (and standard error) that no picture came; `startTakenBack`: and that
    // what the user started was taken back.
    virtual void ReportPictureFailure(const std::string& why, bool startTakenBack) = 0;
    virtual void SetInputSource(InputSource source) = 0;
    // What the engine started on the live desktop begins at p, the pointer on the picture.
    virtual void MoveStartTo(Point p) = 0;
    // ... at p instead, one step before the place MoveStartTo gave
    // (MeasureEngine::StartOneStepBefore).
    virtual void StartOneStepBefore(Point p) = 0;
    // Counts the pointer's own steps from now on (each motion the X server is told of, as
    // far as it went), or no longer.
    virtual void CountPointerSteps(bool on) = 0;
    // The steps counted so far, summed: every one the server had reported when asked.
    virtual Point PointerSteps() = 0;
    // What the engine started on the live desktop is undone (MeasureEngine::TakeBackStart).
    virtual void TakeBackStart() = 0;
    // Says on the picture that what was started on the live desktop waits for the user to
    // show its start again (Shift there).
    virtual void AskToStartAgain() = 0;
};

// How much of the live desktop the program sees. A Wayland desktop shows the X server the
// pointer only over X windows and the keys only while one has the focus: a road left to
// run there may never see its end.
enum class LiveDesktop {
    Seen,       // an X11 session: the global pointer and keys everywhere
    PartlySeen  // a Wayland session (XWayland)
};

class FrozenScreenFlow {
  public:
    explicit FrozenScreenFlow(FrozenScreenHost& host, LiveDesktop live = LiveDesktop::Seen)
        : host_(host), live_(live) {}

    FrozenPhase Phase() const { return phase_; }

    // The user asks for the frozen mode (menu item or desktop shortcut): from the live
    // desktop, or from a pause on the picture (a new picture, the measurement still
    // paused). False while a picture is taken or shown.
    bool Start();
    // `afterDialog`: the desktop asked the user first (a dialog, a picture much later than
    // usual). The pointer went to the dialog meanwhile, so the picture cannot tell where a
    // start from the live desktop was made: the start is taken back, and the user starts
    // again on the picture.
    void PictureTaken(bool afterDialog = false);
    void PictureFailed(const std::string& why);

    // After every tick: a pause sets the picture aside; the end (Ctrl, a click in click
    // mode), Esc or the end of what was measured returns to the desktop, or to the pause
    // when a paused road measurement waits; a start while paused takes a new picture. On a
    // partly seen desktop a start from the live desktop (Shift, a click in click mode)
    // takes a picture too, and what was started goes on on it with the same keys; when no
    // picture comes, the start is taken back (the live desktop there shows us neither the
    // pointer nor the keys over the map, so nothing may run on).
    void AfterTick(const EngineActivity& before, const EngineActivity& after, FrozenKeys keys);

    // The picture's windows report the pointer at p (the first event after they show).
    // After a start on a partly seen desktop, the start moves there: the engine read the
    // pointer where the X server last saw it, perhaps far from where the user pressed.
    // Some desktops tell the X server where the pointer is over the picture only at its
    // first motion there (KDE): then p is one step on, and the start goes back by that
    // step once the pointer is seen to go on moving (see AfterTick).
    void PointerOnPicture(Point p);

    // Back to the live desktop at once (the picture's window was closed, the program ends).
    void Leave();

  private:
    void BeginTaking(FrozenPhase onFailure);
    // A start from the live desktop: a picture for it (the engine already runs).
    void FreezeLiveStart();
    void SetPhase(FrozenPhase phase);
    // The main window back if the flow hid it and the engine is not running a road on it;
    // on a partly seen desktop also when something runs on, so that its keys reach us.
    void GiveBackMainWindow(bool engineRunning);
    void CountPointerSteps(bool on);
    // After the first report came with a step: the hand's, if more steps follow at once.
    void WatchForTheHand();

    FrozenScreenHost& host_;
    LiveDesktop live_;
    // A live start waits for the pointer's place on the picture.
    bool moveStart_ = false;
    bool countingSteps_ = false;  // the host counts the pointer's steps for it
    // The first report came with steps: whether they were the hand's is still open.
    bool awaitingHand_ = false;
    Point reported_;     // the first report's place
    Point reportSteps_;  // the steps counted up to it
    int ticksSinceReport_ = 0;
    FrozenPhase phase_ = FrozenPhase::Off;
    FrozenPhase onFailure_ = FrozenPhase::Off;
    bool hidMainWindow_ = false;
};

}  // namespace torvenik
