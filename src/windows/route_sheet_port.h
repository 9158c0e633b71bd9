#pragma once
// The engine's route sheet port: the sheet's values and operations, straight on the
// RouteSheet, and the main window shown, hidden and kept on top as the engine asks.
#include <QPoint>
#include <optional>
#include <string>

#include "engine/engine_host.h"
#include "windows/window_links.h"

namespace torvenik {

class RouteSheet;

class MainWindowSheetPort : public RouteSheetPort {
  public:
    MainWindowSheetPort(RouteSheet& sheet, MainWindowPort& main) : sheet_(sheet), main_(main) {}

    int CurrentLeg() override;
    void SetCurrentLeg(int leg) override;
    int SavedLeg() override;
    int MeasureMode() override;
    Extended ScaleFactor() override;
    std::string PixelText() override;
    const SheetOptions& Options() override;
    int ScaleUnitIndex() override;
    std::string ScaleLabelText() override;
    std::string ScaleLabelTextWithPixels(int64_t pixels) override;
    int TransportKind(int row) override;

    void SelectLeg(int row) override;
    void DisarmLeg() override;
    void ClearLegLength(int row) override;
    void RestoreClearedLeg() override;
    void StoreLegLength(int row, Extended metres) override;
    void SetPixelText(const std::string& text) override;
    void FocusLengthCell(int row) override;
    void ColourLengthCells() override;
    void SetMeasureModeEnabled(bool enabled) override;
    void ShowMainWindow() override;
    void HideMainWindow() override;
    void NormaliseMainWindow() override;
    void MakeMainWindowTopmost() override;

  private:
    RouteSheet& sheet_;
    MainWindowPort& main_;
    // Where the main window stood when the engine hid it.
    std::optional<QPoint> mainWindowPos_;
};

}  // namespace torvenik
