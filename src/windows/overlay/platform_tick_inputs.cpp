#include "windows/overlay/platform_tick_inputs.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <cstdio>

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

std::optional<ScaleBar> PlatformTickInputs::ScaleBarAt(Point cursor) {
    // The square around the pointer that holds any bar through it, within the monitor: a
    // bar does not go on beyond the monitor's edge.
    const WindowRect screen = platform_.ScreenRectAt(cursor);
    const QRect area = QRect(cursor.x - kScaleBarReach, cursor.y - kScaleBarReach,
                             2 * kScaleBarReach + 1, 2 * kScaleBarReach + 1) &
                       QRect(screen.left, screen.top, screen.width, screen.height);
    if (!area.contains(cursor.x, cursor.y)) return std::nullopt;
    QImage pixels =
        platform_.ScreenPixels({area.x(), area.y(), area.width(), area.height()}, ScreenRead::Once);
    if (pixels.isNull()) {
        std::fprintf(stderr,
                     "torvenik: the screen under the pointer could not be read for "
                     "the scale bar\n");
        return std::nullopt;
    }
    if (pixels.format() != QImage::Format_RGB32 && pixels.format() != QImage::Format_ARGB32)
        pixels = pixels.convertToFormat(QImage::Format_RGB32);
    const PictureView view{reinterpret_cast<const uint32_t*>(pixels.constBits()), pixels.width(),
                           pixels.height(), static_cast<int32_t>(pixels.bytesPerLine() / 4)};
    std::optional<ScaleBar> bar = FindScaleBar(view, {cursor.x - area.x(), cursor.y - area.y()});
    if (!bar) return std::nullopt;
    for (Point* end : {&bar->first, &bar->last}) {
        end->x += area.x();
        end->y += area.y();
    }
    return bar;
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
