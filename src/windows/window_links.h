#pragma once
// What one window asks of the others. No window includes another window's header: each is
// given these small links when it is made, and main() wires them to the real windows. A
// window made alone (as in a test) gets none, or a stand-in.
#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace torvenik {

// The main window as the about box and the dialog move it: minimised while they are used,
// back to its normal state when they close.
class MainWindowShow {
  public:
    virtual ~MainWindowShow() = default;
    virtual void MinimiseMainWindow() = 0;
    virtual void RestoreMainWindow() = 0;
};

// The start-up map chosen in the dialog, as the settings file keeps it.
struct StartupMapChoice {
    int index = 0;      // RadioGroupMap's item index, -1 when none is chosen
    std::string value;  // the address or file opened at start
};

// What the main window asks of the overlay, the about box and the dialog. Each call does
// nothing while the window it concerns does not exist.
class MainWindowLinks {
  public:
    virtual ~MainWindowLinks() = default;
    virtual void ShowOverlay() = 0;
    virtual void CloseOverlay() = 0;
    virtual void SetOverlayScaleVisible(bool visible) = 0;
    virtual void ShowAboutBox() = 0;
    virtual bool AboutBoxVisible() = 0;
    virtual void OpenSpeedsDialog() = 0;
    virtual void OpenRestDialog() = 0;
    virtual bool SpeedsDialogVisible() = 0;
    // The dialog's map choice; nullopt while there is no dialog.
    virtual std::optional<StartupMapChoice> StartupMap() = 0;
    // Writes the options, speeds and the dialog's map choice to Settei.ini; false when the
    // file could not be written (nothing is shown).
    virtual bool WriteSettings() = 0;
};

// The engine's watch over the help text's viewer, which the main window starts.
class HelpViewerWatch {
  public:
    virtual ~HelpViewerWatch() = default;
    // The editor was started: the viewer counts as open, and as shown while its window is
    // searched for; the window of an earlier start stays until another is found.
    virtual void HelpViewerStarted() = 0;
    // The search is over: the editor's top-level window, or 0 when none was found.
    virtual void HelpViewerFound(unsigned long window) = 0;
};

// What the engine needs of the main window; the route sheet it is given apart. TForm1
// provides it in the program; tests use a plain window.
class MainWindowPort {
  public:
    virtual ~MainWindowPort() = default;
    virtual QWidget* Window() = 0;
    virtual void FocusLengthCell(int row) = 0;
    virtual void SetSokuteiModeEnabled(bool enabled) = 0;  // RadioGroupSokuteiMode
    virtual void Repaint() = 0;                            // show the model's values
    virtual std::string ProgramFolder() = 0;               // with a trailing "/"
    virtual bool AboutBoxVisible() = 0;                    // TForm3
    virtual bool SpeedsDialogVisible() = 0;                // TForm4
};

}  // namespace torvenik
