#pragma once
// The desktop picture from the desktop portal's Screenshot interface, for Wayland sessions,
// where the X server (XWayland) holds the pixels of X windows only.
#include <QDBusConnection>
#include <QSize>
#include <functional>
#include <memory>

#include "platform/portal/desktop_picture.h"

namespace torvenik {

struct PortalPictureOptions {
    // How long the portal may take, a dialog of the desktop's included; 0 waits as long as
    // the portal does (GNOME gives up its permission dialog in its own time, and ignores a
    // request withdrawn before).
    int timeoutMs = 0;
    // An answer slower than this means the desktop shows the user a dialog (Asking).
    int askingAfterMs = 1500;
    // No answer this long after the call: the portal's own call to the desktop's
    // permission dialog has timed out (xdg-desktop-portal waits D-Bus's default 25 s), and
    // the user is told so (AskingOverdue).
    int askingOverdueAfterMs = 26000;
    // The size of the desktop in the engine's device pixels (the X screen's); the portal's
    // picture is scaled to it when the compositor's pixels differ (a scaled HiDPI output).
    // Unset: the X screen's size.
    std::function<QSize()> deviceSize;
    // The user's pictures folder, where a desktop may leave each picture it takes (KDE).
    // Unset: the desktop's own (XDG_PICTURES_DIR, else ~/Pictures).
    std::function<QString()> picturesFolder;
};

std::unique_ptr<DesktopPictureSource> MakePortalPictureSource(const QDBusConnection& bus,
                                                              PortalPictureOptions options = {},
                                                              QObject* parent = nullptr);

}  // namespace torvenik
