#pragma once
// What the route sheet asks of the world around it: the main window, the overlay, the
// engine and the rest dialog. Every member has a harmless default, so a plain SheetHost
// is a usable null host (tests, and the time before the windows exist).
#include <string>
#include <string_view>

#include "base/extended.h"
#include "sheet/scale_calibration.h"

namespace torvenik {

class SheetHost {
  public:
    virtual ~SheetHost() = default;

    // Main window.
    virtual void FocusLengthCell(int /*row*/) {}
    virtual void FocusPixelBox() {}
    virtual void MinimiseMainWindow() {}
    virtual bool MainWindowMinimised() const { return false; }
    // Neither minimised nor maximised.
    virtual bool MainWindowNormal() const { return true; }

    // The rest-time dialog in rest mode (modal, speed controls disabled). Its OK calls
    // RouteSheet::SetRestLeg; its cancel calls RouteSheet::CancelRestLeg and restores the
    // main window. The sheet has already set RestLeg and Saved when this is called.
    virtual void OpenRestDialog() {}

    // Engine.
    virtual bool EnginePaused() const { return false; }
    // Drops a scale capture whose first point was taken (CapturingScale := false).
    virtual void ClearCapturingScale() {}

    // Overlay.
    // A straight result is on screen (BtnHide visible).
    virtual bool StraightResultVisible() const { return false; }
    // Removes the straight result as a press on BtnHide does.
    virtual void ClearStraightResult() {}
    // Pixel distance between the straight result's two points.
    virtual Extended StraightResultPixels() const { return 0; }
    // New caption of LblLength (the straight result rebuilt in another unit).
    virtual void ShowOverlayLength(const std::string& /*text*/) {}
    // New caption and height rule of LblShukushaku (every ShowScaleText).
    virtual void ScaleLabelChanged(const ScaleLabel& /*label*/) {}

    // A length the sheet cannot hold was refused (kMaxLegMetres): the scale's distance, or
    // a measured length that was not stored. `message` tells the user where they acted.
    enum class RefusedLength { Scale, Measurement };
    virtual void LengthRefused(RefusedLength /*what*/, std::string_view /*message*/) {}

    // A click on a travel row's length cell armed nothing because no scale is set: the
    // scale row asks for one (`message`, kNoScaleText).
    virtual void ScaleWanted(std::string_view /*message*/) {}

    // Something the windows show has changed; called once after each operation.
    virtual void SheetChanged() {}
};

}  // namespace torvenik
