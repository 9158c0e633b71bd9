#pragma once
// The engine running in the program: the real EngineHost. Inputs come from the X server
// (through the platform layer), the sheet's values and operations from the RouteSheet it
// is given, the main window's from TForm1's port, the overlay operations go to TForm2, the pointer
// to SystemCursor. A precise 50 ms timer calls the engine's pacing gate; nothing spins while
// waiting, and while nothing can change (TickRest) the timer stops until the X server or the sheet
// has news.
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
#include "engine/measure_engine.h"
#include "engine/overlay_layout.h"
#include "engine/tick_rest.h"
#include "platform/x11/engine_platform.h"
#include "windows/overlay/platform_tick_inputs.h"
#include "windows/overlay/tform2_view.h"
#include "windows/overlay/tick_pacer.h"
#include "windows/route_sheet_port.h"
#include "windows/window_links.h"

class QWidget;

namespace torvenik {

class RouteSheet;
class TForm2;

// The bridge paces the engine's ticks and lets them rest, and gives the system pointer
// itself; each other role has its own adapter: PlatformTickInputs, MainWindowSheetPort and
// TForm2View. It watches the sheet (SheetWatcher) from its creation to its end.
class EngineBridge : public QObject, public SystemPointer, public HelpViewerWatch {
    Q_OBJECT
  public:
    // The sheet outlives the bridge.
    EngineBridge(RouteSheet& sheet, std::unique_ptr<MainWindowPort> main,
                 std::unique_ptr<EnginePlatform> platform, TForm2& overlay,
                 QObject* parent = nullptr);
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
    const QTimer& PacingTimer() const { return pacer_.Timer(); }
    TickPacer& Pacer() { return pacer_; }

    // The help viewer started from the help menu item: HelpViewerOpen and its top-level
    // window (0 while unknown).
    void SetHelpViewer(bool open, unsigned long window);
    unsigned long HelpViewerWindow() const { return inputs_.HelpViewerWindow(); }
    void SetHelpViewerSearching(bool searching) { inputs_.SetHelpViewerSearching(searching); }
    // ---- HelpViewerWatch, as the main window's help item drives it ----
    void HelpViewerStarted() override;
    void HelpViewerFound(unsigned long window) override;
    // Something outside the tick's inputs changed what the next tick shows (the sheet, the
    // help viewer): a resting engine ticks again.
    void WakeTicks();

    // The roles the engine reads and drives, for the frozen-screen mode and the tests.
    PlatformTickInputs& Inputs() { return inputs_; }
    MainWindowSheetPort& SheetPort() { return sheetPort_; }
    TForm2View& View() { return view_; }
    bool HelpViewerOpen() { return inputs_.HelpViewerOpen(); }
    std::optional<WindowRect> TaskbarRect() { return inputs_.TaskbarRect(); }

    // ---- SystemPointer ----
    void SetCursorFile(std::string_view relativeFile) override;
    void RestoreSystemCursors() override;
    void HoldKeysAndPointer(bool hold) override;

  private:
    class SheetWatch;
    class PacerGate;
    // After a tick, inside its input snapshot: whether the ticks may rest now.
    bool TickLeavesRest();
    // A modal dialog of ours closing (the windows it blocked are unblocked) wakes the ticks
    // it held.
    bool eventFilter(QObject* watched, QEvent* event) override;

    RouteSheet& sheet_;
    std::unique_ptr<MainWindowPort> main_;
    std::unique_ptr<EnginePlatform> platform_;
    TForm2& overlay_;
    PlatformTickInputs inputs_;
    MainWindowSheetPort sheetPort_;
    TForm2View view_;
    MeasureEngine engine_;
    std::unique_ptr<SheetWatch> sheetWatch_;
    std::unique_ptr<PacerGate> gate_;
    TickPacer pacer_;
    bool inTick_ = false;
    std::function<void(const EngineState& before)> afterTick_;
    TickRest rest_;
    bool restDue_ = false;  // the last tick found nothing that can change
    Point restCursor_;      // where the last tick read the pointer
    // The help viewer's window whose changes wake the ticks (0: none).
    unsigned long watchedHelpWindow_ = 0;
};

}  // namespace torvenik
