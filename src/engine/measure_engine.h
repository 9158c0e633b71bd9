#pragma once
// The measuring engine: a polling state machine run every 50 ms on the GUI thread. Each
// tick reads the cursor, six keys, the clock and the windows' states through its host,
// starts, pauses, resumes and ends road measurements, takes straight-distance points,
// captures the scale, hands finished lengths to the route sheet and keeps the overlay and
// the direction cursor up to date.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/engine_host.h"
#include "engine/engine_state.h"
#include "engine/loupe.h"
#include "engine/road_follow.h"
#include "engine/road_trace.h"

namespace torvenik {

// Ticks begin at least this far apart.
inline constexpr uint32_t kTickPeriodMs = 50;
// A click must be more than this many pixels (in x or y) from ClickAnchor to count.
inline constexpr int32_t kClickSlop = 5;
// A click-start is refused for this long after a press on BtnHide.
inline constexpr uint32_t kHideClickDelayMs = 1000;
// SegmentPixels beyond this drops to 0. The bound is a tenth of the largest single-precision
// value (3.4e38), the limit Torvenik has always used, and kept at exactly this value so that
// measurements agree with its earlier versions: no traced road comes near it, only runaway
// sums do, and dropping them keeps the metres finite once multiplied by the scale.
inline constexpr Extended kSegmentPixelsLimit = 3.4e37L;

// Magnitude of the signed 32-bit difference of two clock readings (2^31 stays positive), so
// that readings on both sides of the clock's wrap are still close.
inline constexpr uint32_t ClockDistance(uint32_t now, uint32_t then) {
    const uint32_t d = now - then;
    return d > 0x7fffffffu ? 0u - d : d;
}
// A click-start is still refused: BtnHide was pressed no more than kHideClickDelayMs ago.
inline constexpr bool HideDelayRunning(uint32_t now, uint32_t hideClickTime) {
    return ClockDistance(now, hideClickTime) <= kHideClickDelayMs;
}

class MeasureEngine {
  public:
    MeasureEngine(TickInputs& inputs, RouteSheetPort& sheet, OverlayView& view,
                  SystemPointer& pointer)
        : inputs_(inputs), sheet_(sheet), view_(view), pointer_(pointer) {}
    explicit MeasureEngine(EngineHost& host) : MeasureEngine(host, host, host, host) {}

    // Starts the engine (the overlay's creation): LastTick := clock, LastSample := cursor,
    // ClickAnchor := (0, 0). Until then Idle does nothing.
    void Start();

    // The pacing gate, called from a precise 50 ms timer (never sleeps): runs a tick when
    // the engine has started and at least 50 ms have passed since the last tick (the
    // absolute signed difference of the 32-bit clock readings, so a wrap still ticks).
    // Returns whether a tick ran.
    bool Idle();

    // One tick: topmost upkeep, start check, pause check, end check, sampling, Esc, F2, F3,
    // help-viewer watch, in that order; then the keys and the pointer held or let go.
    void MeasureTick();

    // A press on the overlay's BtnHide (also used when road mode is chosen): records
    // HideClickTime and clears the straight result.
    void BtnHideMouseDown();

    // The pointer was elsewhere than the engine read it when the last start came (a
    // Wayland desktop shows the X server the pointer only over X windows): what was
    // started there begins at p instead, the first point of a scale capture or a straight
    // measurement redrawn, the traced road begun there. Called before anything was traced
    // from the start.
    void MoveStartTo(Point p);
    // The place MoveStartTo gave came one step on from where the start was made (the
    // desktop told the X server where the pointer is only with its first motion): what was
    // started begins at p instead, that step part of the road and of its line. Samples
    // taken since stay. (A followed road keeps its start: its follower has begun there.)
    void StartOneStepBefore(Point p);

    // The last start (a road, a resume, a scale capture, a straight first point) is undone
    // as if it had not come: the row keeps what it held, a resumed road is paused again
    // with its snapshot, the pixel box gets back its text, the first point is gone. For a
    // start that cannot go on (a Wayland desktop gave no picture to measure on).
    void TakeBackStart();

    // A running road is paused as Space pauses it, from outside a tick, and the main
    // window stays as it is: the frozen picture the road runs on lost the keyboard and
    // stays shown, so that a click on it and Shift go on from the pause.
    void PauseInPlace();

    // The engine's state: read by the overlay; the main window clears CapturingScale when
    // its pixel box is clicked.
    const EngineState& State() const { return state_; }
    EngineState& State() { return state_; }
    bool Started() const { return started_; }
    // The road traced since the start or the last resume (empty when none runs).
    const RoadTrace& Trace() const { return trace_; }

    // Road measurements follow the road on the frozen picture (道をたどって測定): from the
    // start or a waypoint to the pointer the road finder's path is the line and its
    // length the length; a click (Shift in click mode) fixes a waypoint, Backspace takes
    // the last one back. Off: the road is traced by hand again.
    void SetFollowRoads(bool on);
    // The frozen picture the followed road is found on, while it shows.
    void SetFollowPicture(PictureView picture);
    void DropFollowPicture();
    const RoadFollow& Follow() const { return follow_; }

    // The loupe shown, moved or hidden as a point is or is no longer about to be placed:
    // every tick, and at once when the inputs change their source (a picture about to be
    // taken must not wait for a tick to have the loupe out of it).
    void LoupeUpkeep();

  private:
    // What a Shift made while the main window had the keyboard focus started, until Shift
    // is let go alone: a key typed with it shows that the Shift was typing (a capital
    // letter, Shift+Tab), and the start is turned back.
    enum class ShiftStart { None, Road, Resume, ScaleCapture, StraightPoint, Refusal };

    void TopmostUpkeep();
    // A start still held open by TypedShiftStart is turned back when a key is typed with
    // its Shift, and stands once Shift is up.
    void TypingCheck();
    // Shift that types in the main window (the window has the keyboard focus, and the
    // pointer rests on it or another key came with the Shift) starts nothing.
    bool ShiftTypesInMainWindow(Point cursor);
    void TurnBackShiftStart();
    // Undoes what `start` began; a resume is paused again (with a new snapshot when
    // `newSnapshot`, else with the one of the pause before).
    void TakeBack(ShiftStart start, bool newSnapshot);
    // `showMainWindow` false: the main window stays as it is.
    void PauseRoad(bool showMainWindow = true);
    void CheckStart();
    void PauseCheck();
    void EndCheck();
    void Sampling();
    void EscCheck();
    void F2Check();
    // F3 while the pixel box is selected: the scale bar under the pointer is read and its
    // two ends taken as a capture's two points.
    void F3Check();
    void HelpViewerWatch();
    // The keys and the pointer held while the state asks for it (HoldsKeysAndPointer).
    void FollowHold();
    // What follows the pointer while a scale capture or a straight first point waits for
    // its end: the pixels counted so far, the line and the straight length so far.
    void LiveMarks();
    void SetTrace(bool begin, Point p);
    // Sampling while a followed road runs: waypoints fixed and taken back, the leg to the
    // pointer found again when the pointer moved.
    void FollowSampling();
    // A start or resume of a followed road at p (nothing when roads are traced by hand).
    void BeginFollowing(Point p);
    InputKey FollowFixKey();
    bool Following() const { return state_.FollowRoads && follow_.Active(); }

    void StartScaleCapture();
    void StartRoad(int leg);
    void ResumeRoad();
    void TakeStraightFirstPoint();
    void EndStraight();
    // Esc while a road runs outside click mode: the road is given up, the row gets back what it
    // held before the start, the pointer and the main window come back.
    void CancelRoad();
    void EndScaleCapture();
    // A capture's end at `end` (its start is ScalePointA): the rounded pixel distance into
    // the pixel box, then back to SavedLeg when the scale is valid.
    void FinishScaleCapture(Point end);
    void EndRoad(int leg);

    // A click more than kClickSlop pixels from ClickAnchor, outside the shown main window.
    bool ClickCounts(Point cursor);
    const SheetOptions& Options() { return sheet_.Options(); }
    void ApplyDirectionCursor();
    // LblLength "0" and hidden, Image1 hidden, transparent colour on.
    void ResetReadout();

    TickInputs& inputs_;
    RouteSheetPort& sheet_;
    OverlayView& view_;
    SystemPointer& pointer_;
    EngineState state_;
    ShiftStart typedShiftStart_ = ShiftStart::None;
    // What the last start began, whatever started it.
    ShiftStart lastStart_ = ShiftStart::None;
    // The Shift held now was found typing; it stays so until it is let go.
    bool shiftTyping_ = false;
    // The Shift held now has said why it measures nothing: once a press, not every tick.
    bool shiftRefused_ = false;
    std::string pixelTextBeforeCapture_;  // given back when a capture start is turned back
    // LastTick alone cannot tell "not started": the clock reads 0 once every 49.7 days.
    bool started_ = false;
    RoadTrace trace_;
    Point startMovedTo_;  // where MoveStartTo last put the start
    // The pixel count the capture's label shows (-1: none shown yet).
    int64_t captureCountShown_ = -1;
    RoadFollow follow_;
    // The key that fixes a waypoint and Backspace were down at the last tick (a held key
    // fixes one waypoint); the followed line must be drawn anew (a picture came).
    bool followFixHeld_ = false;
    bool followBackHeld_ = false;
    bool followRedraw_ = false;
    // Where the loupe was last shown (empty: hidden) and for which point.
    std::optional<Point> loupeShownAt_;
    LoupeAim loupeAim_;
};

}  // namespace torvenik
