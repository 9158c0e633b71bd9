#pragma once
// The engine's overlay view over TForm2: what the engine's state shows on the overlay
// beside the pointer. It reads the route sheet and the main window through the main
// window's port, and the pointer and the screens from the platform.
#include "engine/engine_host.h"
#include "engine/overlay_layout.h"
#include "platform/x11/engine_platform.h"
#include "sheet/route_sheet.h"
#include "windows/window_links.h"

namespace torvenik {

class TForm2;

class TForm2View : public OverlayView {
  public:
    TForm2View(TForm2& overlay, MainWindowPort& main, EnginePlatform& platform)
        : overlay_(overlay), main_(main), platform_(platform) {}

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

  private:
    // The right and bottom edges of the screen under the pointer (Screen.Width /
    // Screen.Height for the primary screen at the origin).
    PixelSize ScreenEdges();

    TForm2& overlay_;
    MainWindowPort& main_;
    EnginePlatform& platform_;
};

}  // namespace torvenik
