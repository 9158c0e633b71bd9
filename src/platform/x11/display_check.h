#pragma once
// The program needs an X11 display: its live measuring reads the pointer and keys of the
// whole screen, which Wayland gives to no program (XWayland is an X display and serves).
#include <optional>
#include <string>

namespace torvenik {

// What is wrong with the environment for starting the windows, or nullopt when it can go
// on. display and wayland_display are the values of DISPLAY and WAYLAND_DISPLAY (null
// when unset).
std::optional<std::string> DisplayProblem(const char* display, const char* wayland_display);

// The line that says a platform the user chose for Qt is set aside, or nullopt when
// QT_QPA_PLATFORM (qt_platform) is unset or already X11's.
std::optional<std::string> PlatformOverrideLine(const char* qt_platform);

// Checks the process environment with DisplayProblem and makes Qt use its X11 platform
// whatever QT_QPA_PLATFORM said: under Qt's Wayland platform a window may not place itself,
// so the overlay would sit wherever the compositor puts it, and the global pointer and keys
// would not be read at all. Says on standard error when it replaces the user's choice.
// Returns the one-line message to print when there is no X display.
std::optional<std::string> PrepareDisplay();

}  // namespace torvenik
