#pragma once
// The engine's overlay view over TForm2: what the engine's state shows on the overlay
// beside the pointer. It reads the route sheet, the main window through the main window's
// port, and the pointer and the screens from the platform.
#include "engine/engine_host.h"
#include "engine/overlay_layout.h"
#include "platform/x11/engine_platform.h"
#include "platform/x11/red_line_window.h"
#include "sheet/route_sheet.h"
#include "windows/window_links.h"

#include <QTimer>
#include <memory>
#include <optional>

namespace torvenik {

class TForm2;
class PointerLabel;

class TForm2View : public OverlayView {
  public:
    TForm2View(TForm2& overlay, RouteSheet& sheet, MainWindowPort& main, EnginePlatform& platform);
    ~TForm2View() override;

    // The scale label the sheet wrote, with its height, on the overlay.
    void ApplyScaleLabel(const ScaleLabel& label);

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
    void ShowStartRefusal(std::string_view text, Point cursor) override;
    void HideStartRefusal() override;

    // The red line window (the traced road, the straight preview) and the running
    // straight length beside the pointer, for checks.
    const RedLineWindow& RedLine() const { return redLine_; }
    const PointerLabel* StraightRunningLength() const { return straightLength_.get(); }
    // Why the last Shift measured nothing, beside the pointer (null before the first).
    const PointerLabel* StartRefusalLabel() const { return refusal_.get(); }

  private:
    // The right and bottom edges of the screen under the pointer (Screen.Width /
    // Screen.Height for the primary screen at the origin).
    PixelSize ScreenEdges();

    TForm2& overlay_;
    RouteSheet& sheet_;
    MainWindowPort& main_;
    EnginePlatform& platform_;
    // The traced road is drawn sample by sample: how much of which trace is drawn.
    RedLineWindow redLine_;
    bool drawRoad_ = true;  // TORVENIK_ROAD_LINE=off: the traced road is not drawn
    uint32_t traceGeneration_ = 0;
    size_t traceDrawn_ = 0;
    bool redLineJustHidden_ = false;  // the pause snapshot waits for the screen to repaint
    std::unique_ptr<PointerLabel> straightLength_;
    std::unique_ptr<PointerLabel> refusal_;
    QTimer refusalTimer_;  // takes the refusal away again
    std::optional<Point> previewAt_;
};

}  // namespace torvenik
