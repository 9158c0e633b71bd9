#pragma once
// The engine's overlay view over TForm2: what the engine's state shows on the overlay
// beside the pointer. It reads the route sheet, the main window through the main window's
// port, and the pointer and the screens from the platform.
#include "engine/engine_host.h"
#include "engine/overlay_layout.h"
#include "platform/x11/engine_platform.h"
#include "platform/x11/red_line_window.h"
#include "sheet/route_sheet.h"
#include "windows/red_drawing.h"
#include "windows/window_links.h"

#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <optional>

class QImage;

namespace torvenik {

class TForm2;

class PointerLabel;
class LoupeWindow;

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
    void ShowScaleBarFound(const ScaleBar& bar) override;
    void ShowNoScaleBar() override;
    void ShowLoupe(Point hotSpot, std::optional<Point> lastPoint) override;
    void HideLoupe() override;

    // Where the red drawing (the traced road, the straight preview, the first point's
    // mark) goes: `picture` while the frozen picture shows, none for the red line window
    // over the live desktop. What is drawn moves to the new painter at once.
    void DrawOnPicture(RedDrawing* picture);
    // The pause snapshot is cut from `picture` (the frozen picture of the whole desktop,
    // which outlives the call that removes it) instead of the screen; none: the screen.
    void SnapshotFrom(const QImage* picture) { snapshotPicture_ = picture; }

    // The red line window (the traced road, the straight preview on the live desktop) and
    // the running straight length beside the pointer, for checks.
    const RedLineWindow& RedLine() const { return redLine_; }
    const PointerLabel* StraightRunningLength() const { return straightLength_.get(); }
    // Why the last Shift measured nothing, beside the pointer (null before the first).
    const PointerLabel* StartRefusalLabel() const { return refusal_.get(); }
    // The red mark of the scale bar F3 found, for checks.
    const RedLineWindow& ScaleBarMark() const { return barMark_; }
    const LoupeWindow* Loupe() const { return loupe_.get(); }

  private:
    // The right and bottom edges of the screen under the pointer (Screen.Width /
    // Screen.Height for the primary screen at the origin).
    PixelSize ScreenEdges();
    RedDrawing& Red();
    // The road's steps from point `from` of the trace on.
    std::vector<WindowRect> RoadRuns(const RoadTrace& trace, size_t from) const;
    // How wide the red lines are drawn at the overlay's scale (MarkSizesAt).
    int32_t LineWidth() const;

    class LiveRedDrawing;

    TForm2& overlay_;
    RouteSheet& sheet_;
    MainWindowPort& main_;
    EnginePlatform& platform_;
    // The traced road is drawn sample by sample: how much of which trace is drawn.
    RedLineWindow redLine_;
    std::unique_ptr<LiveRedDrawing> live_;
    RedDrawing* picture_ = nullptr;
    const QImage* snapshotPicture_ = nullptr;
    bool drawRoad_ = true;              // TORVENIK_ROAD_LINE=off: the traced road is not drawn
    const RoadTrace* trace_ = nullptr;  // the engine's, as last shown
    uint32_t traceGeneration_ = 0;
    size_t traceDrawn_ = 0;
    std::vector<WindowRect> line_;    // the straight preview's runs
    std::vector<WindowRect> marks_;   // the first point's disc while it waits
    bool redLineJustHidden_ = false;  // the pause snapshot waits for the screen to repaint
    std::unique_ptr<PointerLabel> straightLength_;
    std::unique_ptr<PointerLabel> refusal_;
    QTimer refusalTimer_;  // takes the refusal away again
    std::optional<Point> previewAt_;
    RedLineWindow barMark_;
    std::unique_ptr<QTimer> barMarkTimer_;
    QPointer<QMessageBox> noBarNotice_;  // one notice at a time, however often F3 misses
    std::unique_ptr<LoupeWindow> loupe_;
};

}  // namespace torvenik
