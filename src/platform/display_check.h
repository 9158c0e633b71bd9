#pragma once
// The program needs an X11 display: it reads the pointer and keys of the whole screen,
// which Wayland gives to no program (XWayland is an X display and serves).
#include <optional>
#include <string>

namespace torvenik {

// What is wrong with the environment for starting the windows, or nullopt when it can go
// on. qt_platform, display and wayland_display are the values of QT_QPA_PLATFORM,
// DISPLAY and WAYLAND_DISPLAY (null when unset). A platform chosen by the caller (tests
// use "offscreen") is taken as it is.
std::optional<std::string> DisplayProblem(const char* qt_platform, const char* display,
                                          const char* wayland_display);

// Checks the process environment with DisplayProblem and, when the caller chose no
// platform, makes Qt use its X11 platform (so a Wayland session runs through XWayland).
// Returns the one-line message to print when there is no X display.
std::optional<std::string> PrepareDisplay();

}  // namespace torvenik
