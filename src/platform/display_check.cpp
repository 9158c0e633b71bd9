/*
 * Decides whether the program can start its windows on an X11 display and, when no Qt platform was
 * chosen, steers Qt to its X11 platform.
 */
#include "platform/display_check.h"

#include <cstdlib>

namespace torvenik {
namespace {

bool Empty(const char* value) {
    return value == nullptr || *value == '\0';
}

}  // namespace

std::optional<std::string> DisplayProblem(const char* qt_platform, const char* display,
                                          const char* wayland_display) {
    // A caller-chosen platform passes even without DISPLAY, so "offscreen" runs anywhere.
    if (!Empty(qt_platform)) return std::nullopt;
    if (!Empty(display)) return std::nullopt;
    if (!Empty(wayland_display)) {
        return "Torvenik needs an X11 display: this Wayland session offers no XWayland "
               "(DISPLAY is not set).";
    }
    return "Torvenik needs an X11 display (DISPLAY is not set); start it from an X11 or "
           "XWayland session.";
}

std::optional<std::string> PrepareDisplay() {
    const char* qt_platform = std::getenv("QT_QPA_PLATFORM");
    if (std::optional<std::string> problem =
            DisplayProblem(qt_platform, std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"))) {
        return problem;
    }
    // Overwrite 1 also replaces an empty value, so a Wayland session with DISPLAY runs through
    // XWayland.
    if (Empty(qt_platform)) setenv("QT_QPA_PLATFORM", "xcb", 1);
    return std::nullopt;
}

}  // namespace torvenik
