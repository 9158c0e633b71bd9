#pragma once
// The program's model and its four windows as main() wires them. The route sheet lives
// here, before and after every window: the main window shows it, the engine bridge
// watches it and the dialog sets its speeds and rests, each given it when made. Each
// window reaches the others only through the links it was given, and this is where those
// links end. main() fills the pointers as it makes the windows (the main window, the
// overlay, the about box, the dialog, in that order) and clears them before deleting them;
// tests wire the windows they make the same way.
#include <string>

#include "platform/files/user_folders.h"
#include "sheet/route_sheet.h"
#include "windows/window_links.h"

namespace torvenik {

class TForm1;
class TForm2;
class TForm3;
class TForm4;

class ProgramWindows : public MainWindowLinks, public MainWindowShow {
  public:
    RouteSheet sheet;
    // Documents folder + "/Quenmoor/PelvaroData": Settei.ini.
    std::string dataFolder = DataFolderPath();
    TForm1* main = nullptr;
    TForm2* overlay = nullptr;
    TForm3* about = nullptr;
    TForm4* dialog = nullptr;

    // The hint pause and the face of the desktop's font for the windows there are, then
    // the about box's link is placed (its width depends on the face); then every text is
    // fitted to its control.
    void SettleFonts();

    // The options and speeds from Settei.ini into the sheet, before the windows show it.
    // Without the file (or with one refused) the built-in state stays.
    void ReadSettings();

    // ---- MainWindowLinks ----
    void ShowOverlay() override;
    void CloseOverlay() override;
    void SetOverlayScaleVisible(bool visible) override;
    void ShowAboutBox() override;
    bool AboutBoxVisible() override;
    void OpenSpeedsDialog() override;
    void OpenRestDialog() override;
    bool SpeedsDialogVisible() override;
    std::optional<StartupMapChoice> StartupMap() override;
    bool WriteSettings() override;

    // ---- MainWindowShow ----
    void MinimiseMainWindow() override;
    void RestoreMainWindow() override;
};

}  // namespace torvenik
