#include "engine/measure_engine.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/direction_cursor.h"
#include "engine/loupe.h"
#include "sheet/distance_units.h"
#include "sheet/number_format.h"
#include "sheet/route_legs.h"
#include "sheet/start_refusal.h"

namespace torvenik {

namespace {

bool FarFrom(Point p, Point anchor) {
    const int64_t dx = static_cast<int64_t>(p.x) - anchor.x;
    const int64_t dy = static_cast<int64_t>(p.y) - anchor.y;
    return std::llabs(dx) > kClickSlop || std::llabs(dy) > kClickSlop;
}

// The pixel distance of one step. The squared sum is formed in 32 bits; a sum that wraps
// negative (jumps beyond about 46000 pixels) would give NaN and poison the total, so such
// a step adds nothing.
Extended StepPixels(Point a, Point b) {
    const Extended d = PixelDistance(a, b);
    return std::isnan(d) ? Extended{0} : d;
}

}  // namespace

void MeasureEngine::Start() {
    state_.LastTick = inputs_.Clock();
    state_.LastSample = inputs_.CursorPos();
    state_.ClickAnchor = Point{0, 0};
    started_ = true;
}

bool MeasureEngine::Idle() {
    if (!started_) return false;
    if (ClockDistance(inputs_.Clock(), state_.LastTick) < kTickPeriodMs) return false;
    state_.LastTick = inputs_.Clock();
    MeasureTick();
    return true;
}

void MeasureEngine::MeasureTick() {
    TopmostUpkeep();
    TypingCheck();
    CheckStart();
    // A start may pump events (a straight point waits for the button): a key typed with
    // its Shift that arrived meanwhile turns it back before the tick's presses are forgotten.
    TypingCheck();
    PauseCheck();
    EndCheck();
    Sampling();
    LiveMarks();
    EscCheck();
    F2Check();
    F3Check();
    HelpViewerWatch();
    FollowHold();
}

void MeasureEngine::FollowHold() {
    pointer_.HoldKeysAndPointer(HoldsKeysAndPointer(state_));
}

void MeasureEngine::BtnHideMouseDown() {
    state_.HideClickTime = inputs_.Clock();
    view_.ClearStraightResult();
}

void MeasureEngine::MoveStartTo(Point p) {
    startMovedTo_ = p;
    state_.ClickAnchor = p;
    if (state_.Measuring && !state_.Paused) {
        state_.LastSample = p;
        // The line begins where the road does, not where the X server last saw the pointer.
        if (!trace_.Empty()) SetTrace(true, p);
    }
    if (state_.CapturingScale) {
        state_.ScalePointA = p;
        view_.SetUpCaptureLayout(p);
    }
    if (state_.StraightPending) {
        state_.StraightStart = p;
        view_.SetUpStraightFirstPoint(p);
    }
}

void MeasureEngine::StartOneStepBefore(Point p) {
    state_.ClickAnchor = p;
    if (state_.Measuring && !state_.Paused && !Following()) {
        state_.SegmentPixels += StepPixels(p, startMovedTo_);
        if (!trace_.Empty()) {
            const std::vector<Point> since = trace_.Points();
            trace_.Begin(p);
            for (const Point q : since) trace_.Add(q);
            view_.ShowRoadTrace(trace_);
        }
    }
    if (state_.CapturingScale) {
        state_.ScalePointA = p;
        view_.SetUpCaptureLayout(p);
    }
    if (state_.StraightPending) {
        state_.StraightStart = p;
        view_.SetUpStraightFirstPoint(p);
    }
}

void MeasureEngine::TopmostUpkeep() {
    if (view_.LengthVisible() || view_.ScaleVisible()) {
        view_.MakeOverlayTopmost();
    } else if (!inputs_.MainWindowMinimized() && !inputs_.AboutBoxVisible() &&
               !inputs_.SpeedsDialogVisible() && !inputs_.MainWindowIsForeground()) {
        sheet_.MakeMainWindowTopmost();
    }
}

bool MeasureEngine::ClickCounts(Point cursor) {
    if (!FarFrom(cursor, state_.ClickAnchor)) return false;
    // Clicks on the main window belong to its controls. A hidden or minimised main window
    // covers nothing, so its rectangle must not swallow clicks on the map.
    const bool mainShown = inputs_.MainWindowVisible() && !inputs_.MainWindowMinimized();
    return !(mainShown && inputs_.MainWindowRect().ContainsInclusive(cursor));
}

bool MeasureEngine::ShiftTypesInMainWindow(Point cursor) {
    if (!inputs_.MainWindowHasKeyFocus()) return false;
    // A start is made over the map; a pointer resting on the window the user types in, or a
    // key typed together with the Shift, says the Shift belongs to the typing. A pointer
    // seen over no window is elsewhere (under Wayland, over a native window), wherever the
    // X server saw it last.
    const bool onMainWindow = inputs_.MainWindowVisible() && !inputs_.MainWindowMinimized() &&
                              inputs_.MainWindowRect().ContainsInclusive(cursor) &&
                              inputs_.PointerOnWindow();
    return onMainWindow || inputs_.TypingKeyPressed();
}

void MeasureEngine::TypingCheck() {
    if (typedShiftStart_ == ShiftStart::None) return;
    if (inputs_.TypingKeyPressed()) {
        TurnBackShiftStart();
    } else if (!inputs_.KeyDown(InputKey::Shift)) {
        typedShiftStart_ = ShiftStart::None;  // Shift alone: the start stands
    }
}

void MeasureEngine::TurnBackShiftStart() {
    const ShiftStart start = typedShiftStart_;
    typedShiftStart_ = ShiftStart::None;
    shiftTyping_ = true;  // the Shift still held starts nothing more
    TakeBack(start, true);
}

void MeasureEngine::TakeBackStart() {
    const ShiftStart start = lastStart_;
    lastStart_ = ShiftStart::None;
    if (typedShiftStart_ == start) typedShiftStart_ = ShiftStart::None;
    TakeBack(start, false);
}

void MeasureEngine::TakeBack(ShiftStart start, bool newSnapshot) {
    switch (start) {
        case ShiftStart::Road:
            if (state_.Measuring && !state_.Paused) CancelRoad();
            break;
        case ShiftStart::Resume:
            if (!state_.Measuring || state_.Paused) break;
            if (newSnapshot) {
                PauseRoad();
                break;
            }
            // The pause as it was: its snapshot still shows where the road left off.
            state_.Paused = true;
            state_.CommittedMetres = RunningMetres(state_, sheet_.ScaleFactor());
            state_.SegmentPixels = 0;
            if (Options().change_cursor) pointer_.RestoreSystemCursors();
            SetTrace(false, {});
            view_.UpdateReadout(state_);
            if (!inputs_.MainWindowMinimized()) sheet_.ShowMainWindow();
            break;
        case ShiftStart::ScaleCapture:
            if (!state_.CapturingScale) break;
            state_.CapturingScale = false;
            sheet_.SetPixelText(pixelTextBeforeCapture_);
            view_.SetScaleText(sheet_.ScaleLabelText());
            view_.SetScaleVisible(Options().show_shukushaku);
            view_.SetLengthVisible(false);
            view_.SetTransparentColour(true);
            if (!state_.Paused) sheet_.SetMeasureModeEnabled(true);
            break;
        case ShiftStart::StraightPoint:
            if (!state_.StraightPending) break;
            state_.StraightPending = false;
            view_.EraseOverlayDrawing();
            // The line and the running length that followed the pointer from the point go
            // with it; nothing else would take them down before the next straight end.
            view_.HideStraightPreview();
            view_.SetLengthVisible(false);
            sheet_.SetMeasureModeEnabled(true);
            break;
        case ShiftStart::Refusal:
            view_.HideStartRefusal();
            break;
        case ShiftStart::None:
            break;
    }
}

void MeasureEngine::CheckStart() {
    const Point cursor = inputs_.CursorPos();
    // The trigger and the guards are plain reads that must all pass, so the trigger is read
    // first: an ordinary tick without Shift or a click asks nothing more of the desktop.
    const bool shift = inputs_.KeyDown(InputKey::Shift);
    if (!shift) {
        shiftTyping_ = false;
        shiftRefused_ = false;
    } else if (!shiftTyping_ && ShiftTypesInMainWindow(cursor)) {
        shiftTyping_ = true;
    }
    bool trigger = shift && !shiftTyping_;
    if (!shift && Options().get_length_by_click && inputs_.KeyDown(InputKey::LeftButton) &&
        ClickCounts(cursor)) {
        trigger = !HideDelayRunning(inputs_.Clock(), state_.HideClickTime);
    }
    if (!trigger) return;
    // The main window had the keyboard focus: the Shift may still turn out to be typing.
    const bool typedMaybe = shift && inputs_.MainWindowHasKeyFocus();
    const auto began = [&](ShiftStart start) {
        lastStart_ = start;
        if (typedMaybe) typedShiftStart_ = start;
    };

    if (const auto taskbar = inputs_.TaskbarRect(); taskbar && taskbar->ContainsInclusive(cursor))
        return;
    if (inputs_.MainWindowMinimized() && !Options().minimized) return;
    const int leg = sheet_.CurrentLeg();
    if (inputs_.AboutBoxVisible() || inputs_.SpeedsDialogVisible()) return;
    // A Shift with nothing to measure says why, once a press (a click in click mode stays
    // silent: with the selection suspended, clicks are the user's own on the map).
    const auto refuse = [&] {
        if (!shift || shiftRefused_) return;
        shiftRefused_ = true;
        view_.ShowStartRefusal(StartRefusal(leg, sheet_.ScaleFactor()), cursor);
        began(ShiftStart::Refusal);
    };
    if (leg < kPixelBoxSelected) {  // nothing selected
        refuse();
        return;
    }

    sheet_.SetMeasureModeEnabled(false);
    if (leg == kPixelBoxSelected) {
        if (!state_.CapturingScale) {
            pixelTextBeforeCapture_ = sheet_.PixelText();
            StartScaleCapture();
            began(ShiftStart::ScaleCapture);
        }
        return;
    }
    if (sheet_.ScaleFactor() <= 0) {
        refuse();
        return;
    }
    switch (sheet_.MeasureMode()) {
        case kRoadDistance:
            if (!state_.Measuring) {
                StartRoad(leg);
                began(ShiftStart::Road);
            } else if (state_.Paused) {
                ResumeRoad();
                began(ShiftStart::Resume);
            }
            break;
        case kStraightDistance:
            if (!state_.StraightPending) {
                TakeStraightFirstPoint();
                began(ShiftStart::StraightPoint);
            }
            break;
        default:
            break;
    }
}

void MeasureEngine::StartScaleCapture() {
    inputs_.PumpMessages();
    if (state_.StraightPending) {
        state_.StraightPending = false;
        view_.EraseOverlayDrawing();
        view_.HideStraightPreview();
    }
    const Point cursor = inputs_.CursorPos();
    state_.ClickAnchor = cursor;
    state_.CapturingScale = true;
    state_.ScalePointA = cursor;
    view_.SetUpCaptureLayout(cursor);
    sheet_.SetPixelText("0");  // no valid scale while the capture runs
    view_.SetScaleText(sheet_.ScaleLabelText());
    captureCountShown_ = 0;
    view_.ForceForegroundOverlay();
    view_.MakeOverlayTopmost();
}

void MeasureEngine::StartRoad(int leg) {
    const Point cursor = inputs_.CursorPos();
    state_.ClickAnchor = cursor;
    state_.Measuring = true;
    state_.Paused = false;
    // Held first, so that the direction pointer goes where the hold shows it.
    FollowHold();
    ApplyDirectionCursor();
    state_.SegmentPixels = 0;
    view_.SetLengthText("0");
    view_.SetLengthVisible(true);
    view_.SetScaleVisible(false);
    view_.ShowOverlay();
    state_.LastSample = cursor;
    SetTrace(true, cursor);
    BeginFollowing(cursor);
    sheet_.ClearLegLength(leg);
    if (!inputs_.MainWindowMinimized()) sheet_.HideMainWindow();
    view_.ForceForegroundOverlay();
    view_.MakeOverlayTopmost();
}

void MeasureEngine::ResumeRoad() {
    const Point cursor = inputs_.CursorPos();
    state_.ClickAnchor = cursor;
    state_.Paused = false;
    FollowHold();
    ApplyDirectionCursor();
    state_.SegmentPixels = 0;
    // The bare number; the next readout adds the unit.
    view_.SetLengthText(
        RunningReadoutValue(state_.CommittedMetres, Options().yard, sheet_.ScaleUnitIndex()));
    view_.SetLengthVisible(true);
    view_.SetScaleVisible(false);
    view_.SetSnapshotVisible(false);
    view_.SetTransparentColour(true);
    state_.LastSample = cursor;
    SetTrace(true, cursor);
    BeginFollowing(cursor);
    if (!inputs_.MainWindowMinimized()) sheet_.HideMainWindow();
    view_.ShowOverlay();
    view_.ForceForegroundOverlay();
    view_.MakeOverlayTopmost();
}

void MeasureEngine::TakeStraightFirstPoint() {
    inputs_.PumpUntilLeftButtonUp();
    if (view_.LengthVisible()) BtnHideMouseDown();
    view_.SetScaleVisible(false);
    const Point cursor = inputs_.CursorPos();
    state_.ClickAnchor = cursor;
    state_.StraightPending = true;
    state_.StraightStart = cursor;
    view_.SetUpStraightFirstPoint(cursor);
    view_.ForceForegroundOverlay();
    view_.MakeOverlayTopmost();
}

void MeasureEngine::PauseCheck() {
    if (!state_.Measuring || state_.Paused || sheet_.CurrentLeg() < 0 ||
        !inputs_.KeyDown(InputKey::Space))
        return;
    PauseRoad();
}

void MeasureEngine::PauseInPlace() {
    if (state_.Measuring && !state_.Paused) PauseRoad(false);
}

void MeasureEngine::PauseRoad(bool showMainWindow) {
    state_.Paused = true;
    if (Options().change_cursor) pointer_.RestoreSystemCursors();
    if (Following()) {
        // The followed stretch up to where the pointer is now; the next resume starts anew
        // on a new picture.
        follow_.MoveTo(inputs_.CursorPos());
        state_.SegmentPixels = follow_.Pixels();
        follow_.Clear();
        state_.FollowStraight = false;
    }
    state_.CommittedMetres = RunningMetres(state_, sheet_.ScaleFactor());
    state_.SegmentPixels = 0;

    const Point cursor = inputs_.CursorPos();
    const WindowRect screen = inputs_.ScreenRect();
    const WindowRect overlay = view_.OverlayRect();
    const int64_t right = int64_t{screen.left} + screen.width - overlay.width - 30;
    const int64_t bottom = int64_t{screen.top} + screen.height - overlay.height - 30;
    const bool nearRight = cursor.x > right;
    const bool nearBottom = cursor.y > bottom;
    state_.SnapshotCorner = nearRight ? (nearBottom ? kNearRightAndBottom : kNearRight)
                                      : (nearBottom ? kNearBottom : kNearNeither);
    // The map may move while paused, and the snapshot must not show the line.
    SetTrace(false, cursor);
    view_.TakePauseSnapshot(state_);
    if (showMainWindow && !inputs_.MainWindowMinimized()) sheet_.ShowMainWindow();
}

void MeasureEngine::EndCheck() {
    const int leg = sheet_.CurrentLeg();
    if (leg < kPixelBoxSelected || inputs_.AboutBoxVisible() || inputs_.SpeedsDialogVisible())
        return;
    const bool trigger = inputs_.KeyDown(InputKey::Ctrl) ||
                         (Options().get_length_by_click && inputs_.KeyDown(InputKey::LeftButton) &&
                          ClickCounts(inputs_.CursorPos()));
    if (!trigger) {
        // Brings back a paused measurement that a scale capture set aside.
        if (state_.Paused) state_.Measuring = true;
        return;
    }

    const bool roadMode = sheet_.MeasureMode() == kRoadDistance;
    const bool minimised = inputs_.MainWindowMinimized();
    if (!minimised) sheet_.ShowMainWindow();
    if (leg == kPixelBoxSelected) {
        // A scale capture waits for the window: the pixels it writes must be seen.
        if (state_.CapturingScale && !minimised) EndScaleCapture();
    } else if (!roadMode) {
        if (state_.StraightPending) EndStraight();
    } else if (state_.Measuring && !state_.Paused) {
        // The same hand-off whether the main window shows or is minimised: a road measured
        // with the window as an icon is stored like any other.
        EndRoad(leg);
    }
    if (!state_.Paused) sheet_.SetMeasureModeEnabled(true);
}

void MeasureEngine::EndStraight() {
    inputs_.PumpUntilLeftButtonUp();
    const Point cursor = inputs_.CursorPos();
    state_.ClickAnchor = cursor;
    state_.StraightPending = false;
    state_.StraightEnd = cursor;
    view_.HideStraightPreview();
    view_.ShowStraightResult(state_);
}

void MeasureEngine::CancelRoad() {
    if (Options().change_cursor) pointer_.RestoreSystemCursors();
    state_.ClickAnchor = inputs_.CursorPos();
    state_.Measuring = false;
    state_.Paused = false;
    state_.CommittedMetres = 0;
    state_.SegmentPixels = 0;
    follow_.Clear();
    state_.FollowStraight = false;
    SetTrace(false, {});
    ResetReadout();
    // The row is as it was before the start: nothing was measured into it.
    sheet_.RestoreClearedLeg();
    if (!inputs_.MainWindowMinimized()) sheet_.ShowMainWindow();
    sheet_.SetMeasureModeEnabled(true);
}

void MeasureEngine::EndScaleCapture() {
    const Point cursor = inputs_.CursorPos();
    state_.ClickAnchor = cursor;
    state_.CapturingScale = false;
    FinishScaleCapture(cursor);
}

void MeasureEngine::FinishScaleCapture(Point end) {
    state_.ScalePointB = end;
    state_.SegmentPixels = StepPixels(state_.ScalePointA, state_.ScalePointB);
    sheet_.SetPixelText(std::to_string(RoundHalfAway(state_.SegmentPixels)));

    // A SavedLeg outside the rows has no transport list to ask: stay on the pixel box.
    const int saved = sheet_.SavedLeg();
    if (sheet_.ScaleFactor() > 0 && IsRow(saved) && IsTravelKind(sheet_.TransportKind(saved))) {
        sheet_.FocusLengthCell(saved);
        sheet_.SetCurrentLeg(saved);
        sheet_.ColourLengthCells();
        state_.Measuring = false;
    }
    state_.SegmentPixels = 0;
    view_.ShowCaptureScaleText(state_.Paused);
    view_.SetScaleVisible(Options().show_shukushaku);
    view_.SetLengthVisible(false);
    view_.SetTransparentColour(true);
}

void MeasureEngine::EndRoad(int leg) {
    if (Options().change_cursor) pointer_.RestoreSystemCursors();
    state_.ClickAnchor = inputs_.CursorPos();
    state_.Measuring = false;
    state_.Paused = false;
    if (Following()) {
        // The road to where the pointer is at the end, not where the last tick saw it.
        follow_.MoveTo(inputs_.CursorPos());
        state_.SegmentPixels = follow_.Pixels();
        follow_.Clear();
        state_.FollowStraight = false;
    }
    const Extended metres = RunningMetres(state_, sheet_.ScaleFactor());
    sheet_.StoreLegLength(leg, metres);
    state_.CommittedMetres = 0;
    state_.SegmentPixels = 0;
    SetTrace(false, {});
    ResetReadout();
    view_.SetScaleVisible(false);
}

void MeasureEngine::ResetReadout() {
    view_.SetLengthText("0");
    view_.SetLengthVisible(false);
    view_.SetSnapshotVisible(false);
    view_.SetTransparentColour(true);
}

void MeasureEngine::Sampling() {
    if (state_.Measuring && !state_.Paused && sheet_.CurrentLeg() >= 0 && Following()) {
        FollowSampling();
        return;
    }
    if (state_.Measuring && sheet_.CurrentLeg() >= 0) {
        const Point cursor = inputs_.CursorPos();
        if (state_.Paused || cursor == state_.LastSample) {
            view_.UpdateReadout(state_);  // the readout shows once the cursor rests
            return;
        }
        view_.SetLengthVisible(false);
        view_.SetScaleVisible(false);
        if (Options().change_cursor) {
            const DirectionUpdate turn =
                UpdateDirection(cursor, state_.DirectionRef, state_.CursorDirection,
                                sheet_.TransportKind(sheet_.CurrentLeg()));
            state_.CursorDirection = turn.direction;
            state_.DirectionRef = turn.ref;
            if (turn.file) pointer_.SetCursorFile(*turn.file);
        }
        state_.SegmentPixels += StepPixels(cursor, state_.LastSample);
        if (state_.SegmentPixels > kSegmentPixelsLimit) state_.SegmentPixels = 0;
        state_.LastSample = cursor;
        if (!trace_.Empty()) {
            trace_.Add(cursor);
            view_.ShowRoadTrace(trace_);
        }
        return;
    }
    if (Options().show_shukushaku && !state_.StraightPending && !view_.StraightResultShown() &&
        sheet_.ScaleFactor() > 0 && (!inputs_.HelpViewerOpen() || inputs_.HelpViewerIconic())) {
        view_.UpdateReadout(state_);  // the scale label follows the cursor
    }
}

void MeasureEngine::SetFollowRoads(bool on) {
    if (state_.FollowRoads == on) return;
    state_.FollowRoads = on;
    state_.FollowStraight = false;
    if (!on) {
        follow_.Clear();
        follow_.DropPicture();
    }
}

void MeasureEngine::SetFollowPicture(PictureView picture) {
    follow_.SetPicture(picture);
    followRedraw_ = true;
}

void MeasureEngine::DropFollowPicture() {
    follow_.DropPicture();
}

InputKey MeasureEngine::FollowFixKey() {
    // A click fixes a waypoint; in click mode a click ends the road, and Shift fixes it.
    return Options().get_length_by_click ? InputKey::Shift : InputKey::LeftButton;
}

void MeasureEngine::BeginFollowing(Point p) {
    if (!state_.FollowRoads) return;
    follow_.Begin(p);
    state_.FollowStraight = false;
    // A key that fixes waypoints and is down already (held since before) fixes none.
    followFixHeld_ = inputs_.KeyDown(FollowFixKey());
    followBackHeld_ = inputs_.KeyDown(InputKey::Backspace);
    followRedraw_ = true;
}

void MeasureEngine::FollowSampling() {
    const Point cursor = inputs_.CursorPos();
    const bool fix = inputs_.KeyDown(FollowFixKey());
    const bool back = inputs_.KeyDown(InputKey::Backspace);
    bool changed = followRedraw_;
    if (fix && !followFixHeld_) {
        follow_.MoveTo(cursor);
        follow_.FixWaypoint();
        changed = true;
    }
    if (back && !followBackHeld_) changed = follow_.TakeBackWaypoint() || changed;
    followFixHeld_ = fix;
    followBackHeld_ = back;
    if (changed || cursor != state_.LastSample) {
        follow_.MoveTo(cursor);
        state_.LastSample = cursor;
        state_.SegmentPixels = follow_.Pixels();
        state_.FollowStraight = follow_.Straight();
        followRedraw_ = false;
        if (follow_.HasPicture()) {
            follow_.FillTrace(trace_);
            view_.ShowRoadTrace(trace_);
        }
    }
    // The length so far shows while the pointer moves: it is what the user steers by.
    view_.UpdateReadout(state_);
}

void MeasureEngine::SetTrace(bool begin, Point p) {
    if (begin) {
        trace_.Begin(p);
    } else {
        if (trace_.Empty()) return;
        trace_.Clear();
    }
    view_.ShowRoadTrace(trace_);
}

void MeasureEngine::LiveMarks() {
    if (state_.CapturingScale) {
        // Counted as the end of the capture will count them, so the last number shown is
        // the one written.
        const int64_t pixels = RoundHalfAway(StepPixels(state_.ScalePointA, inputs_.CursorPos()));
        if (pixels != captureCountShown_) {
            captureCountShown_ = pixels;
            view_.SetScaleText(sheet_.ScaleLabelTextWithPixels(pixels));
        }
    }
    if (state_.StraightPending) view_.ShowStraightPreview(state_, inputs_.CursorPos());
    LoupeUpkeep();
}

void MeasureEngine::LoupeUpkeep() {
    std::optional<LoupeAim> aim;
    if (Options().loupe && !inputs_.AboutBoxVisible() && !inputs_.SpeedsDialogVisible()) {
        std::optional<Point> lastRoadPoint;
        if (Following()) lastRoadPoint = follow_.LastFixedPoint();
        aim = PointAboutToBePlaced(
            state_, {sheet_.CurrentLeg(), sheet_.MeasureMode(), sheet_.ScaleFactor() > 0,
                     lastRoadPoint, inputs_.PictureBeingTaken()});
    }
    const Point cursor = inputs_.CursorPos();
    // Over the shown main window the pointer is on our controls, where nothing is placed.
    if (aim && inputs_.MainWindowVisible() && !inputs_.MainWindowMinimized() &&
        inputs_.MainWindowRect().ContainsInclusive(cursor)) {
        aim.reset();
    }
    if (!aim) {
        if (loupeShownAt_) view_.HideLoupe();
        loupeShownAt_.reset();
        return;
    }
    // The screen is read only when what the loupe shows can have changed.
    if (loupeShownAt_ == cursor && loupeAim_ == *aim) return;
    loupeShownAt_ = cursor;
    loupeAim_ = *aim;
    view_.ShowLoupe(cursor, aim->lastPoint);
}

void MeasureEngine::EscCheck() {
    // In click mode Esc is the key the hint asks for before the map is worked: paused or
    // idle it suspends the selection, and a running road ignores it, so that an Esc meant
    // for the map never throws a road away. Without click mode Esc gives up a running road.
    // Nothing else reads it, so the key is asked for only then.
    const bool clickMode = Options().get_length_by_click;
    const bool running = state_.Measuring && !state_.Paused;
    const bool cancels = running && !clickMode;
    const bool disarms = clickMode && !running && !state_.StraightPending;
    if (!(cancels || disarms) || !inputs_.KeyDown(InputKey::Esc)) return;
    if (cancels) {
        CancelRoad();
    } else {
        sheet_.DisarmLeg();
    }
}

void MeasureEngine::F2Check() {
    if (!Options().minimized || !inputs_.KeyDown(InputKey::F2)) return;
    // A SavedLeg that names no row has no length cell to select.
    const int saved = sheet_.SavedLeg();
    if (IsRow(saved)) sheet_.SelectLeg(saved);
}

void MeasureEngine::F3Check() {
    // F3 means something only while the pixel box is selected, so the key is asked for only
    // then (a keymap read the other ticks do without).
    if (sheet_.CurrentLeg() != kPixelBoxSelected) {
        state_.ScaleBarKeyHeld = false;
        return;
    }
    const bool down = inputs_.KeyDown(InputKey::F3);
    const bool pressed = down && !state_.ScaleBarKeyHeld;
    state_.ScaleBarKeyHeld = down;  // one press reads the bar once, however long it is held
    if (!pressed || inputs_.AboutBoxVisible() || inputs_.SpeedsDialogVisible()) return;

    const Point cursor = inputs_.CursorPos();
    // Over the shown main window the pointer is on our own controls, never on a map.
    const bool onMainWindow = inputs_.MainWindowVisible() && !inputs_.MainWindowMinimized() &&
                              inputs_.MainWindowRect().ContainsInclusive(cursor);
    const std::optional<ScaleBar> bar = onMainWindow ? std::nullopt : inputs_.ScaleBarAt(cursor);
    if (!bar) {
        view_.ShowNoScaleBar();  // the pixel box and a begun capture stay as they are
        return;
    }
    // The bar's two ends are the capture's two points: a capture begun with Shift gives way.
    if (typedShiftStart_ == ShiftStart::ScaleCapture) typedShiftStart_ = ShiftStart::None;
    if (state_.StraightPending) {
        state_.StraightPending = false;
        view_.EraseOverlayDrawing();
        view_.HideStraightPreview();
    }
    state_.CapturingScale = false;
    state_.ClickAnchor = cursor;
    state_.ScalePointA = bar->first;
    if (!inputs_.MainWindowMinimized()) sheet_.ShowMainWindow();
    FinishScaleCapture(bar->last);
    if (!state_.Paused) sheet_.SetMeasureModeEnabled(true);
    view_.ShowScaleBarFound(*bar);
}

void MeasureEngine::HelpViewerWatch() {
    if (inputs_.HelpViewerOpen() && !inputs_.HelpViewerWindowExists()) {
        inputs_.SetHelpViewerOpen(false);
        sheet_.NormaliseMainWindow();
        if (Options().show_shukushaku) view_.SetScaleVisible(true);
    }
    if (inputs_.HelpViewerWindowExists() && !inputs_.HelpViewerIconic()) {
        view_.SetScaleVisible(false);
    }
}

void MeasureEngine::ApplyDirectionCursor() {
    if (!Options().change_cursor) return;
    const int kind = sheet_.TransportKind(sheet_.CurrentLeg());
    if (const auto file = CursorFileFor(kind, state_.CursorDirection))
        pointer_.SetCursorFile(*file);
}

}  // namespace torvenik
