#pragma once
// A scriptable host for the measuring engine: inputs are plain fields the test sets before
// a tick, the route sheet keeps just the contract the engine relies on, and every output
// is recorded.
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine_host.h"
#include "engine/measure_engine.h"
#include "sheet/route_legs.h"

namespace torvenik::test {

class FakeEngineHost : public EngineHost {
  public:
    // ---- Inputs.
    Point cursor;
    // False: the X server sees the pointer over no window (under Wayland, over a native
    // window), and cursor is where it saw it last.
    bool pointerOnWindow = true;
    bool pictureBeingTaken = false;  // the frozen picture is being taken
    std::map<InputKey, bool> keys;
    uint32_t clock = 100000;
    WindowRect screen{0, 0, 1920, 1080};
    std::optional<WindowRect> taskbar;
    bool mainMinimized = false;
    bool mainVisible = true;
    WindowRect mainRect{1500, 0, 400, 300};
    bool mainForeground = true;
    bool mainKeyFocus = false;
    bool typingKey = false;  // a letter or Tab pressed since the last tick
    bool aboutVisible = false;
    bool speedsVisible = false;
    bool helpOpen = false;
    bool helpExists = false;
    bool helpIconic = false;
    // The bar F3 finds (empty: nothing bar-like); where it was asked for.
    std::optional<ScaleBar> scaleBar;
    std::vector<Point> scaleBarAsked;

    // ---- Route sheet (only what the engine relies on).
    int currentLeg = 0;
    int savedLeg = 0;
    int measureMode = 0;
    Extended scaleMetres = 100;  // the scale's distance; ScaleFactor = scaleMetres / pixels
    std::string pixelText = "50";
    std::array<int, 7> kinds{0, 0, 0, 0, 0, 0, 0};
    SheetOptions options;  // the design states
    int scaleUnit = 0;

    // ---- Recorded outputs.
    std::vector<std::pair<int, Extended>> stores;  // StoreLegLength calls
    std::vector<int> clears;                       // ClearLegLength calls
    int restoredLegs = 0;                          // RestoreClearedLeg calls
    std::vector<int> selects;                      // SelectLeg calls
    int disarms = 0;
    std::vector<int> focused;
    bool sokuteiEnabled = true;
    int readouts = 0;
    int snapshots = 0;
    std::vector<EngineState> straightResults;
    int straightClears = 0;
    std::vector<std::string> cursorFiles;  // SetCursorFile calls
    std::vector<bool> cursorFilesHeld;     // whether the keys and pointer were held at each
    int restores = 0;
    bool held = false;  // the last HoldKeysAndPointer
    int normalised = 0;
    int mainTopmost = 0;
    int overlayTopmost = 0;
    bool lblLength = false;
    bool lblShukushaku = false;
    bool image1 = false;
    bool btnHide = false;
    bool transparent = true;
    std::string lblLengthText = "0";
    std::string lblShukushakuText = "0";
    std::string captureScaleText;
    WindowRect overlay{0, 0, 60, 13};
    // The road last handed to ShowRoadTrace, as long as it was then (the trace is not
    // copied: the tick benchmark traces without end).
    const RoadTrace* traceShown = nullptr;
    size_t traceShownSize = 0;
    std::vector<Point> Trace() const {
        if (traceShown == nullptr) return {};
        const auto& p = traceShown->Points();
        // Shorter now than when last shown: the view was not told of the change.
        if (traceShownSize > p.size()) return std::vector<Point>(traceShownSize);
        return {p.begin(),
                p.begin() + static_cast<std::ptrdiff_t>(std::min(traceShownSize, p.size()))};
    }
    std::optional<Point> straightPreview;  // pointer of the shown straight preview
    std::vector<std::string> refusals;     // the words of every Shift that measured nothing
    bool refusalShown = false;
    std::vector<ScaleBar> barsShown;  // ShowScaleBarFound calls
    int noBarMessages = 0;            // ShowNoScaleBar calls
    // ShowLoupe calls: the hot spot and the last point; HideLoupe calls.
    std::vector<std::pair<Point, std::optional<Point>>> loupes;
    int loupeHides = 0;
    int pumps = 0;
    // Runs during a pump, as a main-window handler would.
    std::function<void()> onPump;

    bool& Key(InputKey k) { return keys[k]; }

    // Inputs.
    Point CursorPos() override { return cursor; }
    bool PointerOnWindow() override { return pointerOnWindow; }
    bool PictureBeingTaken() override { return pictureBeingTaken; }
    bool KeyDown(InputKey key) override { return keys[key]; }
    uint32_t Clock() override { return clock; }
    WindowRect ScreenRect() override { return screen; }
    std::optional<WindowRect> TaskbarRect() override { return taskbar; }
    bool MainWindowMinimized() override { return mainMinimized; }
    bool MainWindowVisible() override { return mainVisible; }
    bool MainWindowHasKeyFocus() override { return mainKeyFocus; }
    bool TypingKeyPressed() override { return typingKey; }
    WindowRect MainWindowRect() override { return mainRect; }
    bool MainWindowIsForeground() override { return mainForeground; }
    bool AboutBoxVisible() override { return aboutVisible; }
    bool SpeedsDialogVisible() override { return speedsVisible; }
    bool HelpViewerOpen() override { return helpOpen; }
    void SetHelpViewerOpen(bool open) override { helpOpen = open; }
    bool HelpViewerWindowExists() override { return helpExists; }
    bool HelpViewerIconic() override { return helpExists && helpIconic; }
    std::optional<ScaleBar> ScaleBarAt(Point at) override {
        scaleBarAsked.push_back(at);
        return scaleBar;
    }

    // Sheet values.
    int CurrentLeg() override { return currentLeg; }
    void SetCurrentLeg(int leg) override { currentLeg = leg; }
    int SavedLeg() override { return savedLeg; }
    int MeasureMode() override { return measureMode; }
    Extended ScaleFactor() override {
        const int pixels = std::atoi(pixelText.c_str());
        return pixels > 0 ? scaleMetres / pixels : 0;
    }
    const SheetOptions& Options() override { return options; }
    int ScaleUnitIndex() override { return scaleUnit; }
    std::string ScaleLabelText() override { return "1Km/" + pixelText + "pixel"; }
    std::string PixelText() override { return pixelText; }
    std::string ScaleLabelTextWithPixels(int64_t pixels) override {
        return "1Km/" + std::to_string(pixels) + "pixel";
    }
    int TransportKind(int row) override { return kinds.at(static_cast<size_t>(row)); }

    // Sheet operations.
    void SelectLeg(int row) override {
        selects.push_back(row);
        if (ScaleFactor() > 0 && IsTravelKind(kinds.at(static_cast<size_t>(row)))) currentLeg = row;
    }
    void DisarmLeg() override {
        ++disarms;
        if (currentLeg >= 0) savedLeg = currentLeg;
        currentLeg = -2;
    }
    void ClearLegLength(int row) override { clears.push_back(row); }
    void RestoreClearedLeg() override { ++restoredLegs; }
    // As the sheet: the next row below with a travel kind, or nothing armed.
    void StoreLegLength(int row, Extended metres) override {
        stores.emplace_back(row, metres);
        for (int next = row + 1; next < 7; ++next) {
            if (IsTravelKind(kinds.at(static_cast<size_t>(next)))) {
                currentLeg = next;
                return;
            }
        }
        DisarmLeg();
    }
    void SetPixelText(const std::string& text) override { pixelText = text; }
    void FocusLengthCell(int row) override { focused.push_back(row); }
    void ColourLengthCells() override {}
    void SetMeasureModeEnabled(bool enabled) override { sokuteiEnabled = enabled; }
    void ShowMainWindow() override { mainVisible = true; }
    void HideMainWindow() override { mainVisible = false; }
    void NormaliseMainWindow() override {
        ++normalised;
        mainMinimized = false;
    }
    void MakeMainWindowTopmost() override { ++mainTopmost; }

    // Overlay.
    void UpdateReadout(const EngineState& state) override {
        ++readouts;
        lblLength = state.Measuring;
        lblShukushaku = !state.Measuring || state.Paused;
    }
    void TakePauseSnapshot(const EngineState&) override { ++snapshots; }
    void ShowStraightResult(const EngineState& state) override {
        straightResults.push_back(state);
        lblLength = true;
        btnHide = true;
    }
    void ClearStraightResult() override {
        ++straightClears;
        lblLength = false;
        btnHide = false;
    }
    void EraseOverlayDrawing() override {}
    void SetUpCaptureLayout(Point) override {
        lblShukushaku = true;
        lblLength = false;
    }
    void SetUpStraightFirstPoint(Point) override {}
    void ShowCaptureScaleText(bool) override { captureScaleText = ScaleLabelText(); }
    void SetScaleText(const std::string& text) override { lblShukushakuText = text; }
    void SetLengthText(const std::string& text) override { lblLengthText = text; }
    void SetLengthVisible(bool visible) override { lblLength = visible; }
    void SetScaleVisible(bool visible) override { lblShukushaku = visible; }
    void SetSnapshotVisible(bool visible) override { image1 = visible; }
    bool LengthVisible() override { return lblLength; }
    bool ScaleVisible() override { return lblShukushaku; }
    bool StraightResultShown() override { return btnHide; }
    void SetTransparentColour(bool on) override { transparent = on; }
    void ShowOverlay() override {}
    WindowRect OverlayRect() override { return overlay; }
    void ForceForegroundOverlay() override {}
    void MakeOverlayTopmost() override { ++overlayTopmost; }
    void ShowRoadTrace(const RoadTrace& t) override {
        traceShown = &t;
        traceShownSize = t.Points().size();
    }
    void ShowStraightPreview(const EngineState&, Point p) override { straightPreview = p; }
    void HideStraightPreview() override { straightPreview.reset(); }
    void ShowStartRefusal(std::string_view text, Point) override {
        refusals.emplace_back(text);
        refusalShown = true;
    }
    void HideStartRefusal() override { refusalShown = false; }
    void ShowScaleBarFound(const ScaleBar& bar) override { barsShown.push_back(bar); }
    void ShowNoScaleBar() override { ++noBarMessages; }
    void ShowLoupe(Point hot, std::optional<Point> last) override {
        loupes.emplace_back(hot, last);
    }
    void HideLoupe() override { ++loupeHides; }

    // Pointer.
    void SetCursorFile(std::string_view relativeFile) override {
        cursorFiles.emplace_back(relativeFile);
        cursorFilesHeld.push_back(held);
    }
    void RestoreSystemCursors() override { ++restores; }
    void HoldKeysAndPointer(bool hold) override { held = hold; }

    // Pumping: handlers run; the button counts as released afterwards.
    void PumpMessages() override {
        ++pumps;
        if (onPump) onPump();
    }
    void PumpUntilLeftButtonUp() override {
        PumpMessages();
        keys[InputKey::LeftButton] = false;
    }
};

// The engine on a fake host, started at the host's clock, ticked 50 ms apart.
struct EngineRig {
    FakeEngineHost host;
    MeasureEngine engine{host};

    EngineRig() { engine.Start(); }

    // One tick 50 ms after the last one, with the cursor at p and only the given keys down.
    void Tick(Point p, std::initializer_list<InputKey> down = {}) {
        host.cursor = p;
        for (auto& [key, isDown] : host.keys) isDown = false;
        for (InputKey k : down) host.keys[k] = true;
        host.clock += kTickPeriodMs;
        if (!engine.Idle()) throw std::logic_error("tick did not run");
    }
    const EngineState& State() const { return engine.State(); }
};

}  // namespace torvenik::test
