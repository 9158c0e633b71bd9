#include "windows/overlay/platform_tick_inputs.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include "engine/taskbar_panel.h"
#include "platform/x11/screens.h"

namespace torvenik {
namespace {

// While waiting for the left button's release, the button is read this often.
constexpr int kButtonPollMs = 10;

}  // namespace

// ---- Inputs ----

Point PlatformTickInputs::CursorPos() {
    return platform_.CursorPos();
}
bool PlatformTickInputs::PointerOnWindow() {
    return platform_.PointerOnWindow();
}
bool PlatformTickInputs::KeyDown(InputKey key) {
    return platform_.KeyDown(key);
}
uint32_t PlatformTickInputs::Clock() {
    return platform_.Clock();
}
WindowRect PlatformTickInputs::ScreenRect() {
    return platform_.ScreenRectAt(CursorPos());
}

std::optional<WindowRect> PlatformTickInputs::TaskbarRect() {
    return PanelUnder(CursorPos(), platform_.DockRects());
}

// ---- Watched windows ----

bool PlatformTickInputs::MainWindowMinimized() {
    return main_.Window()->isMinimized();
}
bool PlatformTickInputs::MainWindowVisible() {
    return main_.Window()->isVisible();
}

// In device pixels, like the pointer it is compared with.
WindowRect PlatformTickInputs::MainWindowRect() {
    return DeviceFrameRect(main_.Window());
}

bool PlatformTickInputs::MainWindowIsForeground() {
    return platform_.IsForeground(main_.Window());
}
bool PlatformTickInputs::MainWindowHasKeyFocus() {
    // Asked only while Shift is down. The toolkit can lose track of the active window after
    // the main window was hidden and shown again (a start turned back): the server's focus
    // then still says where the user types.
    return main_.Window()->isActiveWindow() || platform_.HasInputFocus(main_.Window());
}
bool PlatformTickInputs::TypingKeyPressed() {
    return platform_.OtherKeyPressSince();
}
bool PlatformTickInputs::AboutBoxVisible() {
    return main_.AboutBoxVisible();
}
bool PlatformTickInputs::SpeedsDialogVisible() {
    return main_.SpeedsDialogVisible();
}
bool PlatformTickInputs::HelpViewerOpen() {
    return helpViewerOpen_;
}
void PlatformTickInputs::SetHelpViewerOpen(bool open) {
    helpViewerOpen_ = open;
}
bool PlatformTickInputs::HelpViewerWindowExists() {
    return helpViewerSearching_ || platform_.WindowExists(helpViewerWindow_);
}
bool PlatformTickInputs::HelpViewerIconic() {
    return !helpViewerSearching_ && platform_.WindowMinimized(helpViewerWindow_);
}

// ---- Pumping ----

void PlatformTickInputs::PumpMessages() {
    QCoreApplication::processEvents();
    // Handlers may have run and the user moved on: the rest of the tick reads afresh.
    platform_.EndInputSnapshot();
    platform_.BeginInputSnapshot();
}

void PlatformTickInputs::PumpUntilLeftButtonUp() {
    platform_.EndInputSnapshot();
    QCoreApplication::processEvents();
    while (platform_.KeyDown(InputKey::LeftButton)) {
        // Sleeps in the event loop between polls: events are handled, no core spins.
        QEventLoop wait;
        QTimer::singleShot(kButtonPollMs, Qt::PreciseTimer, &wait, &QEventLoop::quit);
        wait.exec();
    }
    platform_.BeginInputSnapshot();
}

}  // namespace torvenik
