#pragma once
// The one interface through which the measuring engine reaches the rest of the program:
// the inputs of a tick (cursor, keys, clock, screens, window states), the main window's
// values and operations, the overlay window, the system pointer and message pumping.
// The program implements it with the real windows; tests implement it with a fake.
// Everything runs on the GUI thread; nothing here may call back into MeasureEngine::Idle.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine_state.h"
#include "base/geometry.h"
#include "base/extended.h"
#include "base/input_key.h"

namespace torvenik {

// The five option items of the main window's menu.
enum class EngineOption {
    GetLengthByClick,  // MenuGetLengthByClick: a left click starts and ends
    ChangeCursor,      // MenuChangeCursor: direction cursors while measuring a road
    Minimized,         // MenuMinimized: start while the main window is minimised; F2
    ShowShukushaku,    // MenuShowShukushaku: show the scale label while not measuring
    Yard,              // MenuYard: lengths in yards
};

class EngineHost {
  public:
    virtual ~EngineHost() = default;

    // ---- Inputs of a tick. Each call reads afresh; the engine may call them several
    // ---- times in one tick and re-reads after every pump.

    // Cursor position in device pixels of the whole screen.
    virtual Point CursorPos() = 0;
    // Server-wide key-down state (left or right Shift / Ctrl count alike).
    virtual bool KeyDown(InputKey key) = 0;
    // Millisecond clock as an unsigned 32-bit value; wraps, never goes backwards otherwise.
    virtual uint32_t TimeGetTime() = 0;
    // The screen that holds the cursor (position and size).
    virtual WindowRect ScreenRect() = 0;
    // Rectangle of the taskbar (docks/panels), edges inclusive; empty: no taskbar test.
    virtual std::optional<WindowRect> TaskbarRect() = 0;

    // ---- Windows the engine watches.

    virtual bool MainWindowMinimized() = 0;
    virtual bool MainWindowVisible() = 0;
    // Position and size of the main window as last placed (also while hidden or minimised).
    virtual WindowRect MainWindowRect() = 0;
    virtual bool MainWindowIsForeground() = 0;
    virtual bool AboutBoxVisible() = 0;      // TForm3
    virtual bool SpeedsDialogVisible() = 0;  // TForm4
    // Help viewer started from the help menu item: HelpViewerOpen is the main window's flag;
    // the other two ask about its top-level window (false when there is none).
    virtual bool HelpViewerOpen() = 0;
    virtual void SetHelpViewerOpen(bool open) = 0;
    virtual bool HelpViewerWindowExists() = 0;  // IsWindow
    virtual bool HelpViewerIconic() = 0;        // IsIconic (false when it does not exist)

    // ---- Main window values (owned by the route sheet).

    virtual int CurrentLeg() = 0;  // 0..6 row, -1 pixel box selected, -2 nothing selected
    virtual void SetCurrentLeg(int leg) = 0;
    virtual int SavedLeg() = 0;
    virtual int MeasureMode() = 0;       // 0 road, 1 straight, other values start nothing
    virtual Extended ScaleFactor() = 0;  // metres per pixel; <= 0 means no valid scale
    virtual bool OptionChecked(EngineOption option) = 0;
    virtual int ScaleUnitIndex() = 0;  // item index of ComboBoxShukushaku_M: 0 "m", 1 "Km"
    // Texts of EditShukushaku_M, ComboBoxShukushaku_M, "/", EditShukuShaku_P and "pixel".
    virtual std::string ScaleLabelText() = 0;
    // Item index of TransportCombos[row] for row 0..6: 0..4, or -1 when none is selected.
    virtual int TransportKind(int row) = 0;

    // ---- Main window operations (rules of the route sheet).

    // As a click on LengthEdits[row]: CurrentLeg becomes row when ScaleFactor > 0 and the
    // row's TransportKind is 0..3; cells and scale label refreshed. row is 0..6.
    virtual void SelectLeg(int row) = 0;
    // SavedLeg := CurrentLeg if that is >= 0; CurrentLeg := -2; scale label shows the hint.
    virtual void DisarmLeg() = 0;
    // Row's length text "0", LegMetres 0, its time and all arrival times recomputed.
    virtual void ClearLegLength(int row) = 0;
    // LegMetres[row] := metres; unit label and length text by the row display rule; times
    // recomputed; CurrentLeg advances to row + 1 when row < 6 and that row's kind is 0..3
    // (focus, colours). The engine checks only CurrentLeg afterwards.
    virtual void StoreLegLength(int row, Extended metres) = 0;
    // Text of EditShukuShaku_P; ScaleFactor is recomputed from it before this returns.
    virtual void SetPixelText(const std::string& text) = 0;
    virtual void FocusLengthCell(int row) = 0;
    // LengthEdits coloured yellow for CurrentLeg and window colour for the others;
    // EditShukuShaku_P window colour.
    virtual void ColourLengthCells() = 0;
    virtual void SetSokuteiModeEnabled(bool enabled) = 0;  // RadioGroupSokuteiMode
    virtual void ShowMainWindow() = 0;                     // visible at once (state unchanged)
    virtual void HideMainWindow() = 0;                     // hidden at once
    virtual void NormaliseMainWindow() = 0;                // window state back to normal
    virtual void MakeMainWindowTopmost() = 0;              // stay on top, not activated

    // ---- Overlay window (TForm2). Operations that lay out a display read the engine's
    // ---- state from the argument; the engine has already updated it.

    // Fill and place the overlay for the state: running length, pause layout, or the
    // scale label (and hide everything over the visible main window or the speeds dialog).
    virtual void UpdateReadout(const EngineState& state) = 0;
    // Pause snapshot: hide the overlay, copy the screen around the cursor into Image1 with
    // its red dot and frame, show the overlay again. SnapshotCorner is already set.
    virtual void TakePauseSnapshot(const EngineState& state) = 0;
    // The straight distance between StraightStart and StraightEnd with its circles, line
    // and BtnHide. StraightPending is already false and StraightEnd the cursor. The host
    // brings the overlay to the foreground and makes it topmost.
    virtual void ShowStraightResult(const EngineState& state) = 0;
    // What a press on BtnHide does to the window: erase the drawing, hide LblLength and
    // BtnHide, focus the length cell of CurrentLeg when >= 0. (HideClickTime is the
    // engine's: see MeasureEngine::BtnHideMouseDown.)
    virtual void ClearStraightResult() = 0;
    // Erase the overlay's drawing (the marks of a pending straight first point).
    virtual void EraseOverlayDrawing() = 0;
    // Scale capture start: LblShukushaku "0" visible, LblLength hidden, transparent colour
    // on, sized to the label and placed near the cursor by the capture placement.
    virtual void SetUpCaptureLayout(Point cursor) = 0;
    // Straight first point: LblLength "0" visible below a red disc centred on p; the overlay
    // shown. The engine then calls ForceForegroundOverlay and MakeOverlayTopmost.
    virtual void SetUpStraightFirstPoint(Point p) = 0;
    // Scale capture end: LblShukushaku := scale label text; height 13 unless paused; in
    // click mode two CRs and the Esc hint appended and height (LblLength height + 50) x 2
    // (the text ShowScaleText of the main window writes with its Esc hint).
    virtual void ShowCaptureScaleText(bool paused) = 0;
    virtual void SetLblShukushakuText(const std::string& text) = 0;
    virtual void SetLblLengthText(const std::string& text) = 0;
    virtual void SetLblLengthVisible(bool visible) = 0;
    virtual void SetLblShukushakuVisible(bool visible) = 0;
    virtual void SetImage1Visible(bool visible) = 0;
    virtual bool LblLengthVisible() = 0;
    virtual bool LblShukushakuVisible() = 0;
    virtual bool BtnHideVisible() = 0;
    // On: black pixels see-through. Off: the whole window opaque.
    virtual void SetTransparentColour(bool on) = 0;
    virtual void ShowOverlay() = 0;
    virtual WindowRect OverlayRect() = 0;  // current position and size
    // Bring the overlay to the foreground without taking the keyboard focus from the map.
    virtual void ForceForegroundOverlay() = 0;
    virtual void MakeOverlayTopmost() = 0;

    // ---- System pointer.

    // Set the arrow pointer of every program to the cursor file at ProgramFolder + the
    // relative name ("Data/car_UpRight.cur"); a missing or unreadable file changes nothing.
    virtual void SetCursorFile(std::string_view relativeFile) = 0;
    // Put the user's own pointer back.
    virtual void RestoreSystemCursors() = 0;

    // ---- Pumping. Pending events are dispatched (main-window handlers may run and change
    // ---- CurrentLeg, options and texts); the engine's tick is never re-entered.

    virtual void PumpMessages() = 0;
    // Dispatch events at least once, then until the left button is up.
    virtual void PumpUntilLeftButtonUp() = 0;
};

}  // namespace torvenik
