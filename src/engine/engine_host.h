#pragma once
// What the measuring engine reaches of the rest of the program, split by role: the inputs
// of a tick (pointer, keys, clock, screens, other windows' states, event pumping), the
// route sheet with its main window, the overlay view, and the system pointer. In the
// program each has its adapter beside what it adapts, and the engine bridge gives the
// pointer; a test fakes the roles it needs.
// Everything runs on the GUI thread; nothing here may call back into MeasureEngine::Idle.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/extended.h"
#include "base/geometry.h"
#include "base/input_key.h"
#include "engine/engine_state.h"
#include "engine/road_trace.h"
#include "scalebar/scale_bar.h"
#include "sheet/sheet_options.h"

namespace torvenik {

// ---- The inputs of a tick. Each call reads afresh; the engine may call them several
// ---- times in one tick and re-reads after every pump.
class TickInputs {
  public:
    virtual ~TickInputs() = default;

    // Pointer position in device pixels of the whole X screen.
    virtual Point CursorPos() = 0;
    // The pointer is over a window at all. Under a Wayland session the X server sees the
    // pointer only over X windows: elsewhere (a native window) CursorPos is where it was
    // seen last, perhaps inside the main window, and this is false.
    virtual bool PointerOnWindow() = 0;
    // A picture of the screen is being taken (the frozen picture): the pointer and keys are
    // held still meanwhile, and a window of ours left on the screen would be in the picture.
    virtual bool PictureBeingTaken() = 0;
    // Server-wide key-down state, whatever window has the focus.
    virtual bool KeyDown(InputKey key) = 0;
    // Millisecond clock as an unsigned 32-bit value; wraps, never goes backwards otherwise.
    virtual uint32_t Clock() = 0;
    // The screen that holds the cursor (position and size).
    virtual WindowRect ScreenRect() = 0;
    // The desktop panel under the cursor, edges inclusive; empty: no taskbar test.
    virtual std::optional<WindowRect> TaskbarRect() = 0;

    // Windows the engine watches.
    virtual bool MainWindowMinimized() = 0;
    virtual bool MainWindowVisible() = 0;
    // Position and size of the main window as last placed (also while hidden or minimised).
    virtual WindowRect MainWindowRect() = 0;
    virtual bool MainWindowIsForeground() = 0;
    // The main window has the keyboard focus: what the user types goes to its controls.
    virtual bool MainWindowHasKeyFocus() = 0;
    // A key other than the six above (a letter, Tab) was pressed since the last tick.
    virtual bool TypingKeyPressed() = 0;
    virtual bool AboutBoxVisible() = 0;      // TForm3
    virtual bool SpeedsDialogVisible() = 0;  // TForm4
    // Help viewer started from the help menu item: HelpViewerOpen is the main window's flag;
    // the other two ask about its top-level window (false when there is none).
    virtual bool HelpViewerOpen() = 0;
    virtual void SetHelpViewerOpen(bool open) = 0;
    virtual bool HelpViewerWindowExists() = 0;
    virtual bool HelpViewerIconic() = 0;  // false when it does not exist

    // The scale bar under the pointer on what the user sees there (the live screen, or the
    // frozen picture while it is shown), its ends in device pixels of the whole X screen;
    // empty when nothing bar-like is there or the screen cannot be read.
    virtual std::optional<ScaleBar> ScaleBarAt(Point cursor) = 0;

    // Pumping. Pending events are dispatched (main-window handlers may run and change
    // CurrentLeg, options and texts); the engine's tick is never re-entered.
    virtual void PumpMessages() = 0;
    // Dispatch events at least once, then until the left button is up.
    virtual void PumpUntilLeftButtonUp() = 0;
};

// ---- The route sheet's values and operations, and its main window.
class RouteSheetPort {
  public:
    virtual ~RouteSheetPort() = default;

    virtual int CurrentLeg() = 0;  // a row, kPixelBoxSelected or kNothingSelected
    virtual void SetCurrentLeg(int leg) = 0;
    virtual int SavedLeg() = 0;
    virtual int MeasureMode() = 0;        // kRoadDistance, kStraightDistance; others start nothing
    virtual Extended ScaleFactor() = 0;   // metres per pixel; <= 0 means no valid scale
    virtual std::string PixelText() = 0;  // the text of the scale's pixel box
    // The option menu's check marks, as the sheet keeps them.
    virtual const SheetOptions& Options() = 0;
    virtual int ScaleUnitIndex() = 0;  // item index of ComboBoxShukushaku_M: 0 "m", 1 "Km"
    // Texts of EditShukushaku_M, ComboBoxShukushaku_M, "/", EditShukuShaku_P and "pixel".
    virtual std::string ScaleLabelText() = 0;
    // The same text with `pixels` in place of the pixel box's text: a running scale
    // capture shows the pixels counted so far without touching the box.
    virtual std::string ScaleLabelTextWithPixels(int64_t pixels) = 0;
    // TransportKind of a row, or kNoTransport when none is selected.
    virtual int TransportKind(int row) = 0;

    // As a click on the row's length cell: CurrentLeg becomes row when ScaleFactor > 0 and
    // the row's kind is a travel kind; cells and scale label refreshed.
    virtual void SelectLeg(int row) = 0;
    // SavedLeg := CurrentLeg if that is a row; CurrentLeg := kNothingSelected; the scale
    // label shows the hint.
    virtual void DisarmLeg() = 0;
    // Row's length text "0", LegMetres 0, its time and all arrival times recomputed.
    virtual void ClearLegLength(int row) = 0;
    // A road given up: the row the last ClearLegLength emptied gets back its length, unit
    // and time, and the sheet its saved state when nothing else changed since.
    virtual void RestoreClearedLeg() = 0;
    // LegMetres[row] := metres; unit label and length text by the row display rule; times
    // recomputed; CurrentLeg advances to the next row when that row's kind is a travel
    // kind (focus, colours). The engine checks only CurrentLeg afterwards.
    virtual void StoreLegLength(int row, Extended metres) = 0;
    // Text of the scale's pixel box; ScaleFactor is recomputed from it before this returns.
    virtual void SetPixelText(const std::string& text) = 0;
    virtual void FocusLengthCell(int row) = 0;
    // The selected length cell yellow, the others and the pixel box in the window colour.
    virtual void ColourLengthCells() = 0;
    // Whether the user may switch between road and straight distance.
    virtual void SetMeasureModeEnabled(bool enabled) = 0;
    virtual void ShowMainWindow() = 0;         // visible at once (state unchanged)
    virtual void HideMainWindow() = 0;         // hidden at once
    virtual void NormaliseMainWindow() = 0;    // window state back to normal
    virtual void MakeMainWindowTopmost() = 0;  // stay on top, not activated
};

// ---- The overlay beside the cursor: the running length, the scale, the pause snapshot
// ---- and the straight result. Operations that lay out a display read the engine's state
// ---- from the argument; the engine has already updated it.
class OverlayView {
  public:
    virtual ~OverlayView() = default;

    // Fill and place the overlay for the state: running length, pause layout, or the
    // scale (and hide everything over the visible main window or the speeds dialog).
    virtual void UpdateReadout(const EngineState& state) = 0;
    // Pause snapshot: hide the overlay, copy the screen around the cursor with its red dot
    // and frame, show the overlay again. SnapshotCorner is already set.
    virtual void TakePauseSnapshot(const EngineState& state) = 0;
    // The straight distance between StraightStart and StraightEnd with its circles, line
    // and hide button. StraightPending is already false and StraightEnd the cursor. The
    // view brings the overlay to the foreground and makes it topmost.
    virtual void ShowStraightResult(const EngineState& state) = 0;
    // What a press on the hide button does to the window: erase the drawing, hide the
    // length and the button, focus the length cell of CurrentLeg when it is a row.
    // (HideClickTime is the engine's: see MeasureEngine::BtnHideMouseDown.)
    virtual void ClearStraightResult() = 0;
    // Erase the overlay's drawing (the marks of a pending straight first point).
    virtual void EraseOverlayDrawing() = 0;
    // Scale capture start: the scale text "0" shown, the length hidden, black see-through,
    // sized to the scale and placed near the cursor by the capture placement.
    virtual void SetUpCaptureLayout(Point cursor) = 0;
    // Straight first point: a red disc centred on p, nothing under it (the straight length
    // so far shows beside the pointer); the overlay shown. The engine then calls
    // ForceForegroundOverlay and MakeOverlayTopmost.
    virtual void SetUpStraightFirstPoint(Point p) = 0;
    // Scale capture end: the scale text the main window writes (one line unless paused; in
    // click mode with the Esc hint on lines of its own).
    virtual void ShowCaptureScaleText(bool paused) = 0;
    virtual void SetScaleText(const std::string& text) = 0;
    virtual void SetLengthText(const std::string& text) = 0;
    virtual void SetLengthVisible(bool visible) = 0;
    virtual void SetScaleVisible(bool visible) = 0;
    virtual void SetSnapshotVisible(bool visible) = 0;
    virtual bool LengthVisible() = 0;
    virtual bool ScaleVisible() = 0;
    virtual bool StraightResultShown() = 0;  // its hide button is shown
    // On: black pixels see-through. Off: the whole window opaque.
    virtual void SetTransparentColour(bool on) = 0;
    virtual void ShowOverlay() = 0;
    virtual WindowRect OverlayRect() = 0;  // current position and size
    // Bring the overlay to the foreground without taking the keyboard focus from the map.
    virtual void ForceForegroundOverlay() = 0;
    virtual void MakeOverlayTopmost() = 0;

    // The road traced since the start or the last resume, after every change to it (a
    // sample added, a new start or resume, dropped at a pause, the end or a cancel).
    virtual void ShowRoadTrace(const RoadTrace& trace) = 0;
    // While a straight distance has its first point: the line from StraightStart to the
    // pointer and the running straight length beside the pointer. Called on every tick
    // the first point is pending; the view redraws only when the pointer moved.
    virtual void ShowStraightPreview(const EngineState& state, Point cursor) = 0;
    // The first point is gone (the result is shown, or a scale capture took over).
    virtual void HideStraightPreview() = 0;

    // A Shift that measures nothing says why beside the pointer (StartRefusal's words),
    // for a few seconds; HideStartRefusal takes the words away at once (the Shift turned
    // out to be typing).
    virtual void ShowStartRefusal(std::string_view text, Point cursor) = 0;
    virtual void HideStartRefusal() = 0;
    // F3 found a scale bar and wrote its pixels: the bar is drawn in red for a moment.
    virtual void ShowScaleBarFound(const ScaleBar& bar) = 0;
    // F3 found nothing bar-like under the pointer: a message says so and what to do.
    virtual void ShowNoScaleBar() = 0;

    // The loupe beside the pointer (engine/loupe.h): the screen's pixels around `hotSpot`
    // magnified, and the offset from `lastPoint` when a point was placed before. The engine
    // calls it on the ticks where the pointer (or the last point) moved while a point is
    // about to be placed; any other mode that places points calls it the same way.
    virtual void ShowLoupe(Point hotSpot, std::optional<Point> lastPoint) = 0;
    virtual void HideLoupe() = 0;
};

// ---- The pointer picture of every program on the desktop.
class SystemPointer {
  public:
    virtual ~SystemPointer() = default;
    // Set the arrow pointer to the cursor file at ProgramFolder + the relative name
    // ("Data/car_UpRight.cur"); a missing or unreadable file changes nothing.
    virtual void SetCursorFile(std::string_view relativeFile) = 0;
    // Put the user's own pointer back.
    virtual void RestoreSystemCursors() = 0;
    // Hold the keys that steer a measurement (Space, Esc, Ctrl) and the pointer for this
    // program, so that they do not also reach the program under the pointer, or let them
    // go. While held, the pointer set above shows over every window. Called with the wanted
    // state after every tick, and before the pointer is set at a start or a resume; a call
    // that changes nothing is cheap. What the desktop will not give stays the desktop's.
    virtual void HoldKeysAndPointer(bool hold) = 0;
};

// All four roles in one object, as the engine tests' fake gives them.
class EngineHost : public TickInputs,
                   public RouteSheetPort,
                   public OverlayView,
                   public SystemPointer {};

}  // namespace torvenik
