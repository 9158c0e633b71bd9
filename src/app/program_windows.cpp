#include "app/program_windows.h"

#include <initializer_list>

#include "settings/settings_file.h"
#include "windows/about/tform3.h"
#include "windows/dialog/tform4.h"
#include "windows/ignore_exception.h"
#include "windows/main_window/tform1.h"
#include "windows/overlay/tform2.h"
#include "windows/widget_style.h"

namespace torvenik {

void ProgramWindows::SettleFonts() {
    const QString face = DesktopFontFace();
    for (QWidget* window : std::initializer_list<QWidget*>{main, overlay, about, dialog}) {
        if (window == nullptr) continue;
        SetHintHidePause(window, kHintHidePauseMs);
        ApplyFontFace(window, face);
    }
    // After the windows' fonts are settled: the link's width depends on its face.
    if (about != nullptr) about->PlaceLblURL();
    // The overlay sizes its labels to their texts whenever they change.
    for (QWidget* window : std::initializer_list<QWidget*>{main, about, dialog})
        if (window != nullptr) FitTextsToControls(window);
}

void ProgramWindows::ReadSettings() {
    IgnoreException([&] {
        // The defaults of Settings are the design states of the option items and the
        // default speeds.
        Settings settings;
        ReadMainWindowSettings(dataFolder, settings);
        sheet.ApplyStartupOptions(settings.options);
        sheet.SetSpeeds(settings.speeds);
    });
}

bool ProgramWindows::WriteSettings() {
    Settings settings;
    settings.options = sheet.Options();
    settings.speeds = sheet.Speeds();
    if (const std::optional<StartupMapChoice> map = StartupMap()) {
        settings.map_index = map->index;
        settings.map_value = map->value;
    } else {
        // The program ends while its windows are still being made: the dialog, and with
        // it the map choice, does not exist yet.
        settings.keep_stored_map = true;
    }
    return torvenik::WriteSettings(dataFolder, settings);
}

void ProgramWindows::ShowOverlay() {
    if (overlay != nullptr) overlay->show();
}

void ProgramWindows::CloseOverlay() {
    if (overlay != nullptr) overlay->close();
}

void ProgramWindows::SetOverlayScaleVisible(bool visible) {
    if (overlay != nullptr) overlay->SetLblShukushakuVisible(visible);
}

void ProgramWindows::ShowAboutBox() {
    if (about != nullptr) about->show();
}

bool ProgramWindows::AboutBoxVisible() {
    return about != nullptr && about->isVisible();
}

void ProgramWindows::OpenSpeedsDialog() {
    if (dialog != nullptr) dialog->OpenSpeedsMode();
}

void ProgramWindows::OpenRestDialog() {
    if (dialog != nullptr) dialog->OpenRestMode();
}

bool ProgramWindows::SpeedsDialogVisible() {
    return dialog != nullptr && dialog->isVisible();
}

std::optional<StartupMapChoice> ProgramWindows::StartupMap() {
    if (dialog == nullptr) return std::nullopt;
    return StartupMapChoice{dialog->MapIndex(), dialog->MapText().toStdString()};
}

void ProgramWindows::MinimiseMainWindow() {
    if (main != nullptr) main->showMinimized();
}

void ProgramWindows::RestoreMainWindow() {
    if (main != nullptr) main->showNormal();
}

}  // namespace torvenik
