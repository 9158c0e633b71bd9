#include "engine/measure_engine.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/direction_cursor.h"
#include "sheet/distance_units.h"
#include "sheet/number_format.h"
#include "sheet/route_legs.h"

namespace torvenik {

namespace {

// Magnitude of the signed 32-bit difference of two clock readings (2^31 stays positive).
uint32_t ClockDistance(uint32_t now, uint32_t then) {
    const uint32_t d = now - then;
    return d > 0x7fffffffu ? 0u - d : d;
}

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
    state_.LastTick = host_.TimeGetTime();
    state_.LastSample = host_.CursorPos();
    state_.ClickAnchor = Point{0, 0};
    started_ = true;
}

bool MeasureEngine::Idle() {
    if (!started_) return false;
    if (ClockDistance(host_.TimeGetTime(), state_.LastTick) < kTickPeriodMs) return false;
    state_.LastTick = host_.TimeGetTime();
    MeasureTick();
    return true;
}

void MeasureEngine::MeasureTick() {
    TopmostUpkeep();
    CheckStart();
    PauseCheck();
    EndCheck();
    Sampling();
    EscCheck();
    F2Check();
    HelpViewerWatch();
}

void MeasureEngine::BtnHideMouseDown() {
    state_.HideClickTime = host_.TimeGetTime();
    host_.ClearStraightResult();
}

void MeasureEngine::TopmostUpkeep() {
    if (host_.LblLengthVisible() || host_.LblShukushakuVisible()) {
        host_.MakeOverlayTopmost();
    } else if (!host_.MainWindowMinimized() && !host_.AboutBoxVisible() &&
               !host_.SpeedsDialogVisible() && !host_.MainWindowIsForeground()) {
        host_.MakeMainWindowTopmost();
    }
}

bool MeasureEngine::ClickCounts(Point cursor) {
    if (!FarFrom(cursor, state_.ClickAnchor)) return false;
    // Clicks on the main window belong to its controls. A hidden or minimised main window
    // covers nothing, so its rectangle must not swallow clicks on the map.
    const bool mainShown = host_.MainWindowVisible() && !host_.MainWindowMinimized();
    return !(mainShown && host_.MainWindowRect().ContainsInclusive(cursor));
}

void MeasureEngine::CheckStart() {
    const Point cursor = host_.CursorPos();
    // The trigger and the guards are plain reads that must all pass, so the trigger is read
    // first: an ordinary tick without Shift or a click asks nothing more of the desktop.
    bool trigger = host_.KeyDown(InputKey::Shift);
    if (!trigger && Option(EngineOption::GetLengthByClick) &&
        host_.KeyDown(InputKey::LeftButton) && ClickCounts(cursor)) {
        trigger = ClockDistance(host_.TimeGetTime(), state_.HideClickTime) > kHideClickDelayMs;
    }
    if (!trigger) return;

    if (const auto taskbar = host_.TaskbarRect(); taskbar && taskbar->ContainsInclusive(cursor))
        return;
    if (host_.MainWindowMinimized() && !Option(EngineOption::Minimized)) return;
    const int leg = host_.CurrentLeg();
    if (leg < kPixelBoxSelected) return;  // nothing selected
    if (host_.AboutBoxVisible() || host_.SpeedsDialogVisible()) return;

    host_.SetSokuteiModeEnabled(false);
    if (leg == kPixelBoxSelected) {
        if (!state_.CapturingScale) StartScaleCapture();
        return;
    }
    if (host_.ScaleFactor() <= 0) return;
    switch (host_.MeasureMode()) {
        case kRoadDistance:
            if (!state_.Measuring) {
                StartRoad(leg);
            } else if (state_.Paused) {
                ResumeRoad();
            }
            break;
        case kStraightDistance:
            if (!state_.StraightPending) TakeStraightFirstPoint();
            break;
        default:
            break;
    }
}

void MeasureEngine::StartScaleCapture() {
    host_.PumpMessages();
    if (state_.StraightPending) {
        state_.StraightPending = false;
        host_.EraseOverlayDrawing();
    }
    const Point cursor = host_.CursorPos();
    state_.ClickAnchor = cursor;
    state_.CapturingScale = true;
    state_.ScalePointA = cursor;
    host_.SetUpCaptureLayout(cursor);
    host_.SetPixelText("0");  // no valid scale while the capture runs
    host_.SetLblShukushakuText(host_.ScaleLabelText());
    host_.ForceForegroundOverlay();
    host_.MakeOverlayTopmost();
}

void MeasureEngine::StartRoad(int leg) {
    const Point cursor = host_.CursorPos();
    ApplyDirectionCursor();
    state_.ClickAnchor = cursor;
    state_.Measuring = true;
    state_.Paused = false;
    state_.SegmentPixels = 0;
    host_.SetLblLengthText("0");
    host_.SetLblLengthVisible(true);
    host_.SetLblShukushakuVisible(false);
    host_.ShowOverlay();
    state_.LastSample = cursor;
    host_.ClearLegLength(leg);
    if (!host_.MainWindowMinimized()) host_.HideMainWindow();
    host_.ForceForegroundOverlay();
    host_.MakeOverlayTopmost();
}

void MeasureEngine::ResumeRoad() {
    const Point cursor = host_.CursorPos();
    ApplyDirectionCursor();
    state_.ClickAnchor = cursor;
    state_.Paused = false;
    state_.SegmentPixels = 0;
    // The bare number; the next readout adds the unit.
    host_.SetLblLengthText(RunningReadoutValue(state_.CommittedMetres, Option(EngineOption::Yard),
                                               host_.ScaleUnitIndex()));
    host_.SetLblLengthVisible(true);
    host_.SetLblShukushakuVisible(false);
    host_.SetImage1Visible(false);
    host_.SetTransparentColour(true);
    state_.LastSample = cursor;
    if (!host_.MainWindowMinimized()) host_.HideMainWindow();
    host_.ShowOverlay();
    host_.ForceForegroundOverlay();
    host_.MakeOverlayTopmost();
}

void MeasureEngine::TakeStraightFirstPoint() {
    host_.PumpUntilLeftButtonUp();
    if (host_.LblLengthVisible()) BtnHideMouseDown();
    host_.SetLblShukushakuVisible(false);
    const Point cursor = host_.CursorPos();
    state_.ClickAnchor = cursor;
    state_.StraightPending = true;
    state_.StraightStart = cursor;
    host_.SetUpStraightFirstPoint(cursor);
    host_.ForceForegroundOverlay();
    host_.MakeOverlayTopmost();
}

void MeasureEngine::PauseCheck() {
    if (!state_.Measuring || state_.Paused || host_.CurrentLeg() < 0 ||
        !host_.KeyDown(InputKey::Space))
        return;
    state_.Paused = true;
    if (Option(EngineOption::ChangeCursor)) host_.RestoreSystemCursors();
    state_.CommittedMetres = RunningMetres(state_, host_.ScaleFactor());
    state_.SegmentPixels = 0;

    const Point cursor = host_.CursorPos();
    const WindowRect screen = host_.ScreenRect();
    const WindowRect overlay = host_.OverlayRect();
    const int64_t right = int64_t{screen.left} + screen.width - overlay.width - 30;
    const int64_t bottom = int64_t{screen.top} + screen.height - overlay.height - 30;
    const bool nearRight = cursor.x > right;
    const bool nearBottom = cursor.y > bottom;
    state_.SnapshotCorner = nearRight ? (nearBottom ? kNearRightAndBottom : kNearRight)
                                      : (nearBottom ? kNearBottom : kNearNeither);
    host_.TakePauseSnapshot(state_);
    if (!host_.MainWindowMinimized()) host_.ShowMainWindow();
}

void MeasureEngine::EndCheck() {
    const int leg = host_.CurrentLeg();
    if (leg < kPixelBoxSelected || host_.AboutBoxVisible() || host_.SpeedsDialogVisible()) return;
    const bool trigger = host_.KeyDown(InputKey::Ctrl) ||
                         (Option(EngineOption::GetLengthByClick) &&
                          host_.KeyDown(InputKey::LeftButton) && ClickCounts(host_.CursorPos()));
    if (!trigger) {
        // Brings back a paused measurement that a scale capture set aside.
        if (state_.Paused) state_.Measuring = true;
        return;
    }

    const bool roadMode = host_.MeasureMode() == kRoadDistance;
    if (host_.MainWindowMinimized()) {
        // Nothing is written to the hidden sheet; a scale capture waits for the window.
        if (!roadMode) {
            if (state_.StraightPending) EndStraight();
        } else if (state_.Measuring) {
            CancelRoad();
        }
    } else {
        host_.ShowMainWindow();
        if (leg == kPixelBoxSelected) {
            if (state_.CapturingScale) EndScaleCapture();
        } else if (!roadMode) {
            if (state_.StraightPending) EndStraight();
        } else if (state_.Measuring && !state_.Paused) {
            EndRoad(leg);
        }
    }
    if (!state_.Paused) host_.SetSokuteiModeEnabled(true);
}

void MeasureEngine::EndStraight() {
    host_.PumpUntilLeftButtonUp();
    const Point cursor = host_.CursorPos();
    state_.ClickAnchor = cursor;
    state_.StraightPending = false;
    state_.StraightEnd = cursor;
    host_.ShowStraightResult(state_);
}

void MeasureEngine::CancelRoad() {
    if (Option(EngineOption::ChangeCursor)) host_.RestoreSystemCursors();
    state_.ClickAnchor = host_.CursorPos();
    state_.Measuring = false;
    state_.Paused = false;
    state_.CommittedMetres = 0;
    state_.SegmentPixels = 0;
    ResetReadout();
}

void MeasureEngine::EndScaleCapture() {
    const Point cursor = host_.CursorPos();
    state_.ClickAnchor = cursor;
    state_.CapturingScale = false;
    state_.ScalePointB = cursor;
    state_.SegmentPixels = StepPixels(state_.ScalePointA, state_.ScalePointB);
    host_.SetPixelText(std::to_string(RoundHalfAway(state_.SegmentPixels)));

    // A SavedLeg outside the rows has no transport list to ask: stay on the pixel box.
    const int saved = host_.SavedLeg();
    if (host_.ScaleFactor() > 0 && IsRow(saved) && IsTravelKind(host_.TransportKind(saved))) {
        host_.FocusLengthCell(saved);
        host_.SetCurrentLeg(saved);
        host_.ColourLengthCells();
        state_.Measuring = false;
    }
    state_.SegmentPixels = 0;
    host_.ShowCaptureScaleText(state_.Paused);
    host_.SetLblShukushakuVisible(Option(EngineOption::ShowShukushaku));
    host_.SetLblLengthVisible(false);
    host_.SetTransparentColour(true);
}

void MeasureEngine::EndRoad(int leg) {
    if (Option(EngineOption::ChangeCursor)) host_.RestoreSystemCursors();
    state_.ClickAnchor = host_.CursorPos();
    state_.Measuring = false;
    state_.Paused = false;
    const Extended metres = RunningMetres(state_, host_.ScaleFactor());
    host_.StoreLegLength(leg, metres);
    state_.CommittedMetres = 0;
    state_.SegmentPixels = 0;
    ResetReadout();
    host_.SetLblShukushakuVisible(false);
}

void MeasureEngine::ResetReadout() {
    host_.SetLblLengthText("0");
    host_.SetLblLengthVisible(false);
    host_.SetImage1Visible(false);
    host_.SetTransparentColour(true);
}

void MeasureEngine::Sampling() {
    if (state_.Measuring && host_.CurrentLeg() >= 0) {
        const Point cursor = host_.CursorPos();
        if (state_.Paused || cursor == state_.LastSample) {
            host_.UpdateReadout(state_);  // the readout shows once the cursor rests
            return;
        }
        host_.SetLblLengthVisible(false);
        host_.SetLblShukushakuVisible(false);
        if (Option(EngineOption::ChangeCursor)) {
            const DirectionUpdate turn =
                UpdateDirection(cursor, state_.DirectionRef, state_.CursorDirection,
                                host_.TransportKind(host_.CurrentLeg()));
            state_.CursorDirection = turn.direction;
            state_.DirectionRef = turn.ref;
            if (turn.file) host_.SetCursorFile(*turn.file);
        }
        state_.SegmentPixels += StepPixels(cursor, state_.LastSample);
        if (state_.SegmentPixels > kSegmentPixelsLimit) state_.SegmentPixels = 0;
        state_.LastSample = cursor;
        return;
    }
    if (Option(EngineOption::ShowShukushaku) && !state_.StraightPending &&
        !host_.BtnHideVisible() && host_.ScaleFactor() > 0 &&
        (!host_.HelpViewerOpen() || host_.HelpViewerIconic())) {
        host_.UpdateReadout(state_);  // the scale label follows the cursor
    }
}

void MeasureEngine::EscCheck() {
    if (Option(EngineOption::GetLengthByClick) && !state_.StraightPending &&
        (state_.Paused || !state_.Measuring) && host_.KeyDown(InputKey::Esc)) {
        host_.DisarmLeg();
    }
}

void MeasureEngine::F2Check() {
    if (!Option(EngineOption::Minimized) || !host_.KeyDown(InputKey::F2)) return;
    // A SavedLeg that names no row has no length cell to select.
    const int saved = host_.SavedLeg();
    if (IsRow(saved)) host_.SelectLeg(saved);
}

void MeasureEngine::HelpViewerWatch() {
    if (host_.HelpViewerOpen() && !host_.HelpViewerWindowExists()) {
        host_.SetHelpViewerOpen(false);
        host_.NormaliseMainWindow();
        if (Option(EngineOption::ShowShukushaku)) host_.SetLblShukushakuVisible(true);
    }
    if (host_.HelpViewerWindowExists() && !host_.HelpViewerIconic()) {
        host_.SetLblShukushakuVisible(false);
    }
}

void MeasureEngine::ApplyDirectionCursor() {
    if (!Option(EngineOption::ChangeCursor)) return;
    const int kind = host_.TransportKind(host_.CurrentLeg());
    if (const auto file = CursorFileFor(kind, state_.CursorDirection)) host_.SetCursorFile(*file);
}

}  // namespace torvenik
