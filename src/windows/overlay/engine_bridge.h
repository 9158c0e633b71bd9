#pragma once
// The engine running in the program: the real EngineHost. Inputs come from the X server
// (through the platform layer), main-window values and operations from the route sheet
// and TForm1, the overlay operations go to TForm2, the pointer to SystemCursor. A precise
// 50 ms timer calls the engine's pacing gate; nothing spins while waiting, and while
// nothing can change (TickRest) the timer stops until the X server or the sheet has news.
#include <QObject>
#include <QPoint>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine_host.h"
#include "platform/engine_platform.h"
#include "engine/measure_engine.h"
#include "engine/overlay_layout.h"
#include "engine/tick_rest.h"
#include "platform/red_line_window.h"
#include "sheet/sheet_host.h"
#include "windows/overlay/tick_pacer.h"

class QWidget;

namespace torvenik {

class RouteSheet;
class TForm1;
class TForm2;
class PointerLabel;

// What the engine needs of the main window besides the route sheet. TForm1 provides it
// in the program; tests use a plain window.
class MainWindowPort {
  public:
    virtual ~MainWindowPort() = default;
    virtual RouteSheet& Sheet() = 0;
    virtual QWidget* Window() = 0;
    virtual void FocusLengthCell(int row) = 0;
    virtual void SetSokuteiModeEnabled(bool enabled) = 0;  // RadioGroupSokuteiMode
    virtual void Repaint() = 0;                            // show the model's values
    virtual std::string ProgramFolder() = 0;               // with a trailing "/"
    virtual bool AboutBoxVisible() = 0;                    // TForm3
    virtual bool SpeedsDialogVisible() = 0;                // TForm4
    // The main window forwards the engine's and the overlay's part of SheetHost here;
    // null unregisters.
    virtual void RegisterEngine(SheetHost* engineSide) = 0;
};
std::unique_ptr<MainWindowPort> MakeTForm1Port(TForm1& form1);

class EngineBridge : public QObject, public EngineHost {
    Q_OBJECT
  public:
    EngineBridge(std::unique_ptr<MainWindowPort> main, std::unique_ptr<EnginePlatform> platform,
                 TForm2& overlay, QObject* parent = nullptr);
    ~EngineBridge() override;

    // The overlay's FormCreate: starts the engine's clock, places and shows the empty
    // overlay beside the cursor, takes the scale label the sheet already wrote, and
    // starts the 50 ms pacing timer.
    void Start();
    // One call of the pacing gate (what the timer does). Never re-entered: a call from
    // inside a tick (while it pumps events) returns false at once.
    bool Idle();

    MeasureEngine& Engine() { return engine_; }
    // Called after every tick that ran, with the engine's state from before it, while the
    // tick's key presses still count (the frozen-screen mode follows what the tick did).
    // Null removes it.
    void SetAfterTick(std::function<void(const EngineState& before)> afterTick) {
        afterTick_ = std::move(afterTick);
    }
    // The engine's and the overlay's part of the main window's SheetHost.
    SheetHost& SheetSide();
    const QTimer& PacingTimer() const { return pacer_.Timer(); }
    TickPacer& Pacer() { return pacer_; }

    // The help viewer started from the help menu item: HelpViewerOpen and its top-level
    // window (0 while unknown).
    void SetHelpViewer(bool open, unsigned long window);
    unsigned long HelpViewerWindow() const { return helpViewerWindow_; }
    // While the editor's window is searched for after a help start, the engine counts the
    // viewer as shown: the main window is not brought back and the scale label stays
    // hidden before the window has even appeared.
    void SetHelpViewerSearching(bool searching) { helpViewerSearching_ = searching; }
    // Something outside the tick's inputs changed what the next tick shows (the sheet, the
    // help viewer): a resting engine ticks again.
    void WakeTicks();

    // ---- EngineHost ----
    Point CursorPos() override;
    bool KeyDown(InputKey key) override;
    uint32_t Clock() override;
    WindowRect ScreenRect() override;
    std::optional<WindowRect> TaskbarRect() override;

    bool MainWindowMinimized() override;
    bool MainWindowVisible() override;
    WindowRect MainWindowRect() override;
    bool MainWindowIsForeground() override;
    bool AboutBoxVisible() override;
    bool SpeedsDialogVisible() override;
    bool HelpViewerOpen() override;
    void SetHelpViewerOpen(bool open) override;
    bool HelpViewerWindowExists() override;
    bool HelpViewerIconic() override;

    int CurrentLeg() override;
    void SetCurrentLeg(int leg) override;
    int SavedLeg() override;
    int MeasureMode() override;
    Extended ScaleFactor() override;
    bool OptionChecked(EngineOption option) override;
    int ScaleUnitIndex() override;
    std::string ScaleLabelText() override;
    std::string ScaleLabelTextWithPixels(int64_t pixels) override;
    int TransportKind(int row) override;

    void SelectLeg(int row) override;
    void DisarmLeg() override;
    void ClearLegLength(int row) override;
    void StoreLegLength(int row, Extended metres) override;
    void SetPixelText(const std::string& text) override;
    void FocusLengthCell(int row) override;
    void ColourLengthCells() override;
    void SetMeasureModeEnabled(bool enabled) override;
    void ShowMainWindow() override;
    void HideMainWindow() override;
    void NormaliseMainWindow() override;
    void MakeMainWindowTopmost() override;

    void UpdateReadout(const EngineState& state) override;
    void TakePauseSnapshot(const EngineState& state) override;
    void ShowStraightResult(const EngineState& state) override;
    void ClearStraightResult() override;
    void EraseOverlayDrawing() override;
    void SetUpCaptureLayout(Point cursor) override;
    void SetUpStraightFirstPoint(Point p) override;
    void ShowCaptureScaleText(bool paused) override;
    void SetScaleText(const std::string& text) override;
    void SetLengthText(const std::string& text) override;
    void SetLengthVisible(bool visible) override;
    void SetScaleVisible(bool visible) override;
    void SetSnapshotVisible(bool visible) override;
    bool LengthVisible() override;
    bool ScaleVisible() override;
    bool StraightResultShown() override;
    void SetTransparentColour(bool on) override;
    void ShowOverlay() override;
    WindowRect OverlayRect() override;
    void ForceForegroundOverlay() override;
    void MakeOverlayTopmost() override;
    void ShowRoadTrace(const RoadTrace& trace) override;
    void ShowStraightPreview(const EngineState& state, Point cursor) override;
    void HideStraightPreview() override;

    // The red line window (the traced road, the straight preview) and the running
    // straight length beside the pointer, for checks.
    const RedLineWindow& RedLine() const { return redLine_; }
    const PointerLabel* StraightRunningLength() const { return straightLength_.get(); }

    void SetCursorFile(std::string_view relativeFile) override;
    void RestoreSystemCursors() override;

    void PumpMessages() override;
    void PumpUntilLeftButtonUp() override;

  private:
    class SheetSideImpl;
    class PacerGate;
    // The screen's right and bottom edges (Screen.Width / Screen.Height for the primary
    // screen at the origin).
    PixelSize ScreenEdges();
    // After a tick, inside its input snapshot: whether the ticks may rest now.
    bool TickLeavesRest();
    // A modal dialog of ours closing (the windows it blocked are unblocked) wakes the ticks
    // it held.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void ApplyScaleLabel(const ScaleLabel& label);

    std::unique_ptr<MainWindowPort> main_;
    std::unique_ptr<EnginePlatform> platform_;
    TForm2& overlay_;
    MeasureEngine engine_;
    std::unique_ptr<SheetSideImpl> sheetSide_;
    std::unique_ptr<PacerGate> gate_;
    TickPacer pacer_;
    bool inTick_ = false;
    std::function<void(const EngineState& before)> afterTick_;
    TickRest rest_;
    bool restDue_ = false;  // the last tick found nothing that can change
    Point restCursor_;      // where the last tick read the pointer
    // Where the main window stood when the engine hid it.
    std::optional<QPoint> mainWindowPos_;
    bool helpViewerOpen_ = false;
    unsigned long helpViewerWindow_ = 0;
    bool helpViewerSearching_ = false;
    // The help viewer's window whose changes wake the ticks (0: none).
    unsigned long watchedHelpWindow_ = 0;
    // The traced road is drawn sample by sample: how much of which trace is drawn.
    RedLineWindow redLine_;
    bool drawRoad_ = true;  // TORVENIK_ROAD_LINE=off: the traced road is not drawn
    uint32_t traceGeneration_ = 0;
    size_t traceDrawn_ = 0;
    bool redLineJustHidden_ = false;  // the pause snapshot waits for the screen to repaint
    std::unique_ptr<PointerLabel> straightLength_;
    std::optional<Point> previewAt_;
};

}  // namespace torvenik
