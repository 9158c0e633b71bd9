#include "engine/measure_engine.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/direction_cursor.h"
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
    PauseCheck();
    EndCheck();
    Sampling();
    LiveMarks();
    EscCheck();
    F2Check();
    HelpViewerWatch();
}

void MeasureEngine::BtnHideMouseDown() {
    state_.HideClickTime = inputs_.Clock();
    view_.ClearStraightResult();
}

void MeasureEngine::MoveStartTo(Point p) {
    state_.ClickAnchor = p;
    if (state_.Measuring && !state_.Paused) state_.LastSample = p;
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
    switch (start) {
        case ShiftStart::Road:
            if (state_.Measuring && !state_.Paused) CancelRoad();
            break;
        case ShiftStart::Resume:
            if (state_.Measuring && !state_.Paused) PauseRoad();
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
    const auto held = [&](ShiftStart start) {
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
        held(ShiftStart::Refusal);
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
            held(ShiftStart::ScaleCapture);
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
                held(ShiftStart::Road);
            } else if (state_.Paused) {
                ResumeRoad();
                held(ShiftStart::Resume);
            }
            break;
        case kStraightDistance:
            if (!state_.StraightPending) {
                TakeStraightFirstPoint();
                held(ShiftStart::StraightPoint);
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
    ApplyDirectionCursor();
    state_.ClickAnchor = cursor;
    state_.Measuring = true;
    state_.Paused = false;
    state_.SegmentPixels = 0;
    view_.SetLengthText("0");
    view_.SetLengthVisible(true);
    view_.SetScaleVisible(false);
    view_.ShowOverlay();
    state_.LastSample = cursor;
    SetTrace(true, cursor);
    sheet_.ClearLegLength(leg);
    if (!inputs_.MainWindowMinimized()) sheet_.HideMainWindow();
    view_.ForceForegroundOverlay();
    view_.MakeOverlayTopmost();
}

void MeasureEngine::ResumeRoad() {
    const Point cursor = inputs_.CursorPos();
    ApplyDirectionCursor();
    state_.ClickAnchor = cursor;
    state_.Paused = false;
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

void MeasureEngine::PauseRoad() {
    state_.Paused = true;
    if (Options().change_cursor) pointer_.RestoreSystemCursors();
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
    if (!inputs_.MainWindowMinimized()) sheet_.ShowMainWindow();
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
    state_.ScalePointB = cursor;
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
}

void MeasureEngine::EscCheck() {
    // Esc gives up a running road; in click mode, paused or idle, it suspends the selection
    // so that the map can be used. Nothing else reads it, so the key is asked for only then.
    const bool running = state_.Measuring && !state_.Paused;
    const bool disarms = Options().get_length_by_click && !state_.StraightPending;
    if (!(running || disarms) || !inputs_.KeyDown(InputKey::Esc)) return;
    if (running) {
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
