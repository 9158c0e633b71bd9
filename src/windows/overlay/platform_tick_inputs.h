#pragma once
// The engine's tick inputs over the platform (pointer, keys, clock, screens, panels, other
// windows) and the main window's port, with the help viewer's state the main window's help
// item sets.
#include <cstdint>
#include <optional>

#include "engine/engine_host.h"
#include "platform/x11/engine_platform.h"
#include "windows/window_links.h"

namespace torvenik {

class PlatformTickInputs : public TickInputs {
  public:
    PlatformTickInputs(MainWindowPort& main, EnginePlatform& platform)
        : main_(main), platform_(platform) {}

    // The help viewer started from the help menu item: HelpViewerOpen and its top-level
    // window (0 while unknown).
    void SetHelpViewer(bool open, unsigned long window) {
        helpViewerOpen_ = open;
        helpViewerWindow_ = window;
    }
    unsigned long HelpViewerWindow() const { return helpViewerWindow_; }
    // While the editor's window is searched for after a help start, the engine counts the
    // viewer as shown: the main window is not brought back and the scale label stays
    // hidden before the window has even appeared.
    void SetHelpViewerSearching(bool searching) { helpViewerSearching_ = searching; }
    bool HelpViewerSearching() const { return helpViewerSearching_; }

    Point CursorPos() override;
    bool PointerOnWindow() override;
    bool PictureBeingTaken() override { return platform_.PictureBeingTaken(); }
    bool KeyDown(InputKey key) override;
    uint32_t Clock() override;
    WindowRect ScreenRect() override;
    std::optional<WindowRect> TaskbarRect() override;

    bool MainWindowMinimized() override;
    bool MainWindowVisible() override;
    WindowRect MainWindowRect() override;
    bool MainWindowIsForeground() override;
    bool MainWindowHasKeyFocus() override;
    bool TypingKeyPressed() override;
    bool AboutBoxVisible() override;
    bool SpeedsDialogVisible() override;
    bool HelpViewerOpen() override;
    void SetHelpViewerOpen(bool open) override;
    bool HelpViewerWindowExists() override;
    bool HelpViewerIconic() override;
    std::optional<ScaleBar> ScaleBarAt(Point cursor) override;

    void PumpMessages() override;
    void PumpUntilLeftButtonUp() override;

  private:
    MainWindowPort& main_;
    EnginePlatform& platform_;
    bool helpViewerOpen_ = false;
    unsigned long helpViewerWindow_ = 0;
    bool helpViewerSearching_ = false;
};

}  // namespace torvenik
