/*
 * Checks the environment before Qt starts. A missing DISPLAY yields a message, worded differently
 * when WAYLAND_DISPLAY is set. Otherwise QT_QPA_PLATFORM is forced to xcb, with a note on stderr
 * when a different value is replaced. Unset and empty variables are treated alike.
 */
#include "platform/x11/display_check.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace torvenik {
namespace {

constexpr const char* kX11Platform = "xcb";

bool Empty(const char* value) {
    return value == nullptr || *value == '\0';
}

}  // namespace

std::optional<std::string> DisplayProblem(const char* display, const char* wayland_display) {
    if (!Empty(display)) return std::nullopt;
    if (!Empty(wayland_display)) {
        return "Torvenik needs an X11 display: this Wayland session offers no XWayland "
               "(DISPLAY is not set).";
    }
    return "Torvenik needs an X11 display (DISPLAY is not set); start it from an X11 or "
           "XWayland session.";
}

std::optional<std::string> PlatformOverrideLine(const char* qt_platform) {
    // Only a non-empty value other than xcb is reported, so an already correct setting stays
    // silent.
    if (Empty(qt_platform) || std::strcmp(qt_platform, kX11Platform) == 0) return std::nullopt;
    return std::string("torvenik: QT_QPA_PLATFORM=") + qt_platform +
           " set aside: the program measures through X11 (xcb)";
}

std::optional<std::string> PrepareDisplay() {
    if (std::optional<std::string> problem =
            DisplayProblem(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"))) {
        return problem;
    }
    if (const std::optional<std::string> line =
            PlatformOverrideLine(std::getenv("QT_QPA_PLATFORM")))
        std::fprintf(stderr, "%s\n", line->c_str());
    // The overwrite flag 1 replaces whatever value the user set.
    setenv("QT_QPA_PLATFORM", kX11Platform, 1);
    return std::nullopt;
}

}  // namespace torvenik
