#pragma once
// What the route sheet asks of the world around it, in two roles: the view that shows it
// (the main window: focus, minimise, the rest dialog) and the watcher that follows it (the
// engine and its overlay). Every member has a harmless default, so a plain SheetView or
// SheetWatcher is a usable null one (tests, and the time before the windows exist).
#include <string>
#include <string_view>

#include "base/extended.h"
#include "sheet/scale_calibration.h"

namespace torvenik {

// The window that shows the sheet and takes the user's actions on it.
class SheetView {
  public:
    virtual ~SheetView() = default;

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

    // A length the sheet cannot hold was refused (kMaxLegMetres): the scale's distance, or
    // a measured length that was not stored. `message` tells the user where they acted.
    enum class RefusedLength { Scale, Measurement };
    virtual void LengthRefused(RefusedLength /*what*/, std::string_view /*message*/) {}

    // A click on a travel row's length cell armed nothing because no scale is set: the
    // scale row asks for one (`message`, kNoScaleText).
    virtual void ScaleWanted(std::string_view /*message*/) {}

    // Something the window shows has changed; called once after each operation.
    virtual void SheetChanged() {}
};

// The engine and the overlay beside the pointer, as the sheet reaches them.
class SheetWatcher {
  public:
    virtual ~SheetWatcher() = default;

    virtual bool EnginePaused() const { return false; }
    // Drops a scale capture whose first point was taken (CapturingScale := false).
    virtual void ClearCapturingScale() {}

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

    // A scale, an option or a row changed: what the overlay shows may follow. Called once
    // after each operation, after the view's SheetChanged.
    virtual void SheetUpdated() {}
};

}  // namespace torvenik
